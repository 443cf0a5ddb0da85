#include "RecipientList.h"

#include "PhoneBookGroup.h"
#include "Recipient.h"
#include "Sjis.h"

#include <optional>

namespace {

RecipientList One(const RecipientLookup& lookup, bool bNumber)
{
    RecipientList list;
    list.bFound = lookup.bFound;
    list.bUsage = !lookup.bFound && bNumber;
    list.error = lookup.error;
    if (lookup.bFound) {
        list.entries.push_back(lookup.entry);
        list.entries.back().lpNext = nullptr;
    }
    return list;
}

} // namespace

RecipientList ChooseRecipients(CSettings& settings, const std::string& toUtf8, const std::string& number,
                               const std::string& carrier)
{
    if (!number.empty())
        return One(NumberRecipient(number, carrier), true);
    // A name of the book comes before a group of the same name, a group
    // before an entry number and a prefix, as the gateway resolves them.
    const std::optional<std::string> sjis = Utf8ToSjis(toUtf8);
    if (!sjis || !FindEntryByName(settings, *sjis)) {
        const GroupLookup group = LookUpGroup(settings, toUtf8);
        if (group.bGroup) {
            RecipientList list;
            list.error = group.error;
            list.bFound = !group.members.empty();
            list.group = toUtf8;
            for (const PHONEENTRY* entry : group.members) {
                list.entries.push_back(*entry);
                list.entries.back().lpNext = nullptr;
            }
            return list;
        }
    }
    return One(ChooseRecipient(settings, toUtf8), false);
}
