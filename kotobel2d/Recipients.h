// Who a PAGE line names: a phone-book name (UTF-8, matched exactly against
// the Shift-JIS name), a group of the [Groups] section of the settings file
// (one page per member), or an entry number (1 for the first entry).
#pragma once

#include "PhoneBookGroup.h"

#include <string>
#include <vector>

struct Recipient {
    std::string label;  // UTF-8, for the queue and the log
    std::string group;  // UTF-8, empty when not from a group
    std::string name;   // Shift-JIS
    std::string number; // Shift-JIS
    int carrier = 0;
};

class SettingsWatch;

// Resolves the PAGE argument against the settings as loaded now. False
// with the reason (UTF-8) in error.
bool ResolveRecipients(SettingsWatch& settings, const std::string& pagerId, std::vector<Recipient>& recipients,
                       std::string& error);
