// Who --to names, for a send and for --submit: a phone-book name, a group
// of [Groups] (its members, in turn), an entry number, or the one name that
// begins with it; or --to-number's pager outside the book.
#pragma once

#include "Settings.h"

#include <cstdint>
#include <string>
#include <vector>

struct RecipientList {
    bool bFound = false;
    bool bUsage = false;             // a wrong --to-number rather than an unknown name
    std::string group;               // UTF-8, when --to named a group
    std::vector<std::int16_t> entries; // positions in the phone book, in order
    std::string error;               // why none was chosen, UTF-8
};

// Resolves the recipients of options --to (toUtf8) or --to-number (number
// with carrier); --to-number adds an entry in memory only.
RecipientList ChooseRecipients(CSettings& settings, const std::string& toUtf8, const std::string& number,
                               const std::string& carrier);

// The entry at position n of the phone book.
const PHONEENTRY* EntryAt(CSettings& settings, std::int16_t n);
