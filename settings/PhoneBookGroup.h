// The groups of the phone book: the [Groups] section of the settings file,
// whose values list members by name, separated by commas:
//
//   [Groups]
//   当番=やまだ たろう,すずき はなこ
//
// The gateway and kotobel2-send resolve a group with this one code, so
// that a name means the same pagers on every route.
#pragma once

#include "Settings.h"

#include <string>
#include <vector>

inline constexpr const char* kGroupsSection = "Groups";

struct GroupLookup {
    bool bGroup = false;                   // the settings file has a group of that name
    std::vector<const PHONEENTRY*> members; // its entries, in the order of the value
    std::string error;                     // UTF-8, when bGroup and no members came out
};

// The entry of settings whose name is sjisName, byte for byte.
const PHONEENTRY* FindEntryByName(CSettings& settings, const std::string& sjisName);

// The members of the group groupUtf8 whose [Groups] value is value, found
// in settings' phone book. An empty group, or one that names somebody not
// in the phone book, is an error (no pages rather than some of them).
GroupLookup GroupMembers(CSettings& settings, const std::string& groupUtf8, const std::string& value);

// The same for the group as the settings file that settings was loaded
// from holds it now; bGroup false when it has no such group.
GroupLookup LookUpGroup(CSettings& settings, const std::string& groupUtf8);
