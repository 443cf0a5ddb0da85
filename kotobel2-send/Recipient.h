// The recipient of a send: an entry of the phone book named on the command
// line, or a number not in the book with its carrier.
#pragma once

#include "Settings.h"

#include <string>

struct RecipientLookup {
    bool bFound = false;
    std::string error; // why none was chosen, in UTF-8
};

// Finds --to in the phone book and makes that entry current: a name equal
// to the Shift-JIS of to, else an entry number (1 for the first entry),
// else the one name that begins with it. Several names beginning with it
// are an error that lists them.
RecipientLookup ChooseRecipient(CSettings& settings, const std::string& toUtf8);

// Adds an entry for --to-number, in memory only, and makes it current. The
// number is dialled, so it may hold only digits, '*' and '#'.
RecipientLookup AddNumberRecipient(CSettings& settings, const std::string& number, const std::string& carrier);
