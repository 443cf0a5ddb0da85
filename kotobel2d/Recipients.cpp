/*
 * Turns what a client typed into a list of recipients, trying an exact name first, then a group,
 * then an entry number. The order decides ties: an entry named "2" is found by its name before the
 * second entry is considered. The results are copies, so they outlast the settings they were read
 * from.
 */
#include "Recipients.h"

#include "PhoneBookGroup.h"
#include "Settings.h"
#include "SettingsWatch.h"
#include "Sjis.h"

#include <charconv>
#include <optional>

namespace {

Recipient FromEntry(const PHONEENTRY& entry)
{
    Recipient r;
    r.name = entry.szName;
    r.label = SjisToUtf8(r.name);
    r.number = entry.szNumber;
    r.carrier = entry.nCarrier;
    return r;
}

std::optional<unsigned> EntryNumber(const std::string& pagerId)
{
    unsigned n = 0;
    // from_chars takes no leading blank or plus sign, and the whole text must be used up: "007"
    // gives 7, while "3a", "+3", "0" and a number too large for unsigned give nothing.
    auto [end, ec] = std::from_chars(pagerId.data(), pagerId.data() + pagerId.size(), n);
    if (ec != std::errc() || end != pagerId.data() + pagerId.size() || n == 0)
        return std::nullopt;
    return n;
}

} // namespace

bool ResolveRecipients(SettingsWatch& watch, const std::string& pagerId, std::vector<Recipient>& recipients,
                       std::string& error)
{
    recipients.clear();
    std::optional<std::string> sjis = Utf8ToSjis(pagerId);
    // A NUL inside would cut the key at c_str() below, so that a longer text could match a shorter
    // group name.
    if (!sjis || sjis->empty() || sjis->find('\0') != std::string::npos) {
        error = "not a name of the phone book";
        return false;
    }
    const std::shared_ptr<const LoadedSettings> loaded = watch.Current(error);
    if (!loaded)
        return false;
    CSettings& settings = loaded->Record();
    if (const PHONEENTRY* entry = FindEntryByName(settings, *sjis)) {
        recipients.push_back(FromEntry(*entry));
        return true;
    }
    if (std::optional<std::string> value = loaded->Value(kGroupsSection, sjis->c_str())) {
        const GroupLookup group = GroupMembers(settings, pagerId, *value);
        if (group.members.empty()) {
            error = group.error;
            return false;
        }
        for (const PHONEENTRY* entry : group.members) {
            Recipient r = FromEntry(*entry);
            r.group = pagerId;
            recipients.push_back(std::move(r));
        }
        return true;
    }
    if (std::optional<unsigned> n = EntryNumber(pagerId)) {
        // Counts from 1 along the linked list; EntryNumber never gives 0.
        unsigned i = 1;
        for (const PHONEENTRY* e = settings.GetFirstEntry(); e; e = e->lpNext, ++i)
            if (i == *n) {
                recipients.push_back(FromEntry(*e));
                return true;
            }
        error = "the phone book has no entry " + pagerId;
        return false;
    }
    error = "no such name or group in the phone book";
    return false;
}
