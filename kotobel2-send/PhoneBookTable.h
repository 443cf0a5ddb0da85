// The phone book as --list prints it: an aligned table in UTF-8 with the
// entry number, the name, the pager number and the carrier.
#pragma once

#include "Settings.h"

#include <string>

std::string FormatPhoneBook(CSettings& settings);
