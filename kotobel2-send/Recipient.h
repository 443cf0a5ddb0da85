// The recipient of a send: an entry of the phone book named on the command
// line, or a number not in the book with its carrier.
#pragma once

#include "Settings.h"

#include <string>

struct RecipientLookup {
    bool bFound = false;
    PHONEENTRY entry{}; // the recipient when found, a copy outside any list
    std::string error;  // why none was chosen, in UTF-8
};

// Finds --to in the phone book: a name equal
// to the Shift-JIS of to, else an entry number (1 for the first entry),
// else the one name that begins with it. Several names beginning with it
// are an error that lists them.
RecipientLookup ChooseRecipient(CSettings& settings, const std::string& toUtf8);

// The recipient of --to-number, outside the phone book. The number is
// dialled, so it may hold only digits, '*' and '#'.
RecipientLookup NumberRecipient(const std::string& number, const std::string& carrier);
