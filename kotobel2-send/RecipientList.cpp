#include "RecipientList.h"

#include "PhoneBookGroup.h"
#include "Recipient.h"
#include "Sjis.h"

namespace {

std::int16_t PositionOf(CSettings& settings, const PHONEENTRY* wanted)
{
    std::int16_t n = 0;
    for (const PHONEENTRY* e = settings.GetFirstEntry(); e && e != wanted; e = e->lpNext)
        ++n;
    return n;
}

RecipientList Current(CSettings& settings)
{
    RecipientList list;
    list.bFound = true;
    list.entries.push_back(settings.GetCurrentIndex());
    return list;
}

} // namespace

const PHONEENTRY* EntryAt(CSettings& settings, std::int16_t n)
{
    const PHONEENTRY* e = settings.GetFirstEntry();
    for (; e && n > 0; --n)
        e = e->lpNext;
    return e;
}

RecipientList ChooseRecipients(CSettings& settings, const std::string& toUtf8, const std::string& number,
                               const std::string& carrier)
{
    RecipientList list;
    if (!number.empty()) {
        const RecipientLookup lookup = AddNumberRecipient(settings, number, carrier);
        if (!lookup.bFound) {
            list.bUsage = true;
            list.error = lookup.error;
            return list;
        }
        return Current(settings);
    }
    // A name of the book comes before a group of the same name, a group
    // before an entry number and a prefix, as the gateway resolves them.
    const std::optional<std::string> sjis = Utf8ToSjis(toUtf8);
    if (!sjis || !FindEntryByName(settings, *sjis)) {
        GroupLookup group = LookUpGroup(settings, toUtf8);
        if (group.bGroup) {
            if (group.members.empty()) {
                list.error = group.error;
                return list;
            }
            list.bFound = true;
            list.group = toUtf8;
            for (const PHONEENTRY* entry : group.members)
                list.entries.push_back(PositionOf(settings, entry));
            return list;
        }
    }
    const RecipientLookup lookup = ChooseRecipient(settings, toUtf8);
    if (!lookup.bFound) {
        list.error = lookup.error;
        return list;
    }
    return Current(settings);
}
