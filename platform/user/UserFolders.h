// The folders of the user who runs the program: the home folder and the
// XDG base folders below it, found the same way by every program.
#pragma once

#include <string>

// $HOME when it is an absolute path; else the home folder that the password
// database gives for the user (cron jobs and mail systems' pipes may run
// with no HOME, as under env -i); empty when neither gives one.
std::string HomeFolder();

// The XDG base folder named by variable (XDG_DATA_HOME, XDG_STATE_HOME,
// XDG_CONFIG_HOME) when it holds an absolute path, else underHome (such as
// ".local/share") below the home folder; empty without a home folder.
std::string XdgBaseFolder(const char* variable, const char* underHome);
