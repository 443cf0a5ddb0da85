// Where the page queue lives when no --queue FILE is given.
#pragma once

#include <string>

// $XDG_STATE_HOME/kotobel2/queue.db when XDG_STATE_HOME is an absolute
// path, else $HOME/.local/state/kotobel2/queue.db; empty when neither can
// be worked out.
std::string DefaultQueuePath();

// Creates the folders above path that are missing, for this user only
// (mode 0700). False with errno set when one cannot be made.
bool MakeParentFolders(const std::string& path);
