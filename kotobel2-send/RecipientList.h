// Who --to names, for a send and for --submit: a phone-book name, a group
// of [Groups] (its members, in turn), an entry number, or the one name that
// begins with it; or --to-number's pager outside the book.
#pragma once

#include "Settings.h"

#include <string>
#include <vector>

struct RecipientList {
    bool bFound = false;
    bool bUsage = false;              // a wrong --to-number rather than an unknown name
    std::string group;                // UTF-8, when --to named a group
    std::vector<PHONEENTRY> entries;  // the recipients, copies outside any list, in order
    std::string error;                // why none was chosen, UTF-8
};

// Resolves the recipients of --to (toUtf8) or of --to-number (number with
// carrier).
RecipientList ChooseRecipients(CSettings& settings, const std::string& toUtf8, const std::string& number,
                               const std::string& carrier);
