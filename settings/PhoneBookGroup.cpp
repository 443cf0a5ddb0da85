/*
 * Turns a group name into phone book entries: LookUpGroup converts the name to Shift-JIS and reads
 * its value, then GroupMembers splits that value and matches each name through FindEntryByName.
 * The members found point into the settings' own entry list, so they are usable only while those
 * entries exist.
 */
#include "PhoneBookGroup.h"

#include "Profile.h"
#include "Sjis.h"

#include <cstring>
#include <optional>

namespace {

std::string Trimmed(const std::string& text)
{
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// The members of a group value. A comma is never the second byte of a
// Shift-JIS character, so the value splits on its bytes.
std::vector<std::string> SplitMembers(const std::string& value)
{
    std::vector<std::string> members;
    std::size_t start = 0;
    // For "A, ,B," this gives A and B: start equals the size after the last comma, where substr
    // still yields an empty piece, dropped like the blank one.
    while (start <= value.size()) {
        const std::size_t comma = value.find(',', start);
        std::string member = Trimmed(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!member.empty())
            members.push_back(std::move(member));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return members;
}

} // namespace

const PHONEENTRY* FindEntryByName(CSettings& settings, const std::string& sjisName)
{
    // The first of several equal names wins; strnlen also bounds a name that fills szName without
    // a terminator.
    for (const PHONEENTRY* e = settings.GetFirstEntry(); e; e = e->lpNext)
        if (sjisName == std::string(e->szName, strnlen(e->szName, sizeof e->szName)))
            return e;
    return nullptr;
}

GroupLookup GroupMembers(CSettings& settings, const std::string& groupUtf8, const std::string& value)
{
    GroupLookup lookup;
    lookup.bGroup = true;
    const std::vector<std::string> names = SplitMembers(value);
    if (names.empty()) {
        lookup.error = "the group " + groupUtf8 + " has no members";
        return lookup;
    }
    for (const std::string& name : names) {
        const PHONEENTRY* entry = FindEntryByName(settings, name);
        if (!entry) {
            lookup.error = "the group " + groupUtf8 + " names " + SjisToUtf8(name) + ", who is not in the phone book";
            lookup.members.clear();
            return lookup;
        }
        lookup.members.push_back(entry);
    }
    return lookup;
}

GroupLookup LookUpGroup(CSettings& settings, const std::string& groupUtf8)
{
    const std::optional<std::string> sjis = Utf8ToSjis(groupUtf8);
    // c_str() would cut a name at an embedded NUL and look up another group's key.
    if (!sjis || sjis->empty() || sjis->find('\0') != std::string::npos)
        return {};
    const std::optional<std::string> value = GetPrivateProfileValue(kGroupsSection, sjis->c_str(), settings.m_szIniPath);
    if (!value)
        return {};
    return GroupMembers(settings, groupUtf8, *value);
}
