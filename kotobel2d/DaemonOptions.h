// The command line of kotobel2d.
#pragma once

#include "Listener.h"
#include "RetrySchedule.h"

#include <optional>
#include <string>
#include <vector>

struct DaemonOptions {
    std::vector<ListenAddress> listen;
    bool allowRemote = false;
    int maxClients = 0;
    std::string queuePath;
    std::string settingsPath;
    std::string usersPath;
    RetrySchedule schedule;
    double timeScale = 1.0;
    std::string addUser;
    std::string owner; // the users file's owner for --add-user run as root
    static constexpr int kDefaultKeepDays = 30;
    int keepDays = kDefaultKeepDays;
    // The lease of a claim in a shared queue, scaled by timeScale.
    static constexpr int kDefaultLeaseSeconds = 60;
    int leaseSeconds = kDefaultLeaseSeconds;
    bool allowCoreDumps = false;
    // Identical pages that wait at once, added within this time of each
    // other, are sent once; 0 sends each.
    int mergeSeconds = 0;
    // The HTTP API: off unless --http is given; its TLS certificate and key.
    std::optional<ListenAddress> http;
    std::string httpCertificate;
    std::string httpKey;
    bool help = false;
    bool version = false;
};

// Parses argv; false after printing the problem on standard error.
bool ParseDaemonOptions(int argc, char** argv, DaemonOptions& options);
void PrintDaemonHelp(const DaemonOptions& options);
// The settings file when no --settings is given, as kotobel2-send chooses it
// (SettingsChoice.h): the per-user copy of the installed program when it
// exists, else KOTOBEL2.INI beside this program.
std::string DefaultSettingsPath();
