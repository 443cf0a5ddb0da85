#include "Recipients.h"

#include "Settings.h"
#include "SettingsWatch.h"
#include "Sjis.h"
#include "TrimBlanks.h"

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

const PHONEENTRY* FindByName(CSettings& settings, const std::string& sjisName)
{
    for (const PHONEENTRY* e = settings.GetFirstEntry(); e; e = e->lpNext)
        if (sjisName == e->szName)
            return e;
    return nullptr;
}

std::optional<unsigned> EntryNumber(const std::string& pagerId)
{
    unsigned n = 0;
    auto [end, ec] = std::from_chars(pagerId.data(), pagerId.data() + pagerId.size(), n);
    if (ec != std::errc() || end != pagerId.data() + pagerId.size() || n == 0)
        return std::nullopt;
    return n;
}

// The members of a group value. A comma is never the second byte of a
// Shift-JIS character, so the value splits on its bytes.
std::vector<std::string> SplitMembers(const std::string& value)
{
    std::vector<std::string> members;
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t comma = value.find(',', start);
        std::string member = TrimBlanks(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!member.empty())
            members.push_back(member);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return members;
}

} // namespace

bool ResolveRecipients(SettingsWatch& watch, const std::string& pagerId, std::vector<Recipient>& recipients,
                       std::string& error)
{
    recipients.clear();
    std::optional<std::string> sjis = Utf8ToSjis(pagerId);
    if (!sjis || sjis->empty() || sjis->find('\0') != std::string::npos) {
        error = "not a name of the phone book";
        return false;
    }
    const std::shared_ptr<const LoadedSettings> loaded = watch.Current(error);
    if (!loaded)
        return false;
    CSettings& settings = loaded->Record();
    if (const PHONEENTRY* entry = FindByName(settings, *sjis)) {
        recipients.push_back(FromEntry(*entry));
        return true;
    }
    if (std::optional<std::string> group = loaded->Value(kGroupsSection, sjis->c_str())) {
        std::vector<std::string> members = SplitMembers(*group);
        if (members.empty()) {
            error = "the group " + pagerId + " has no members";
            return false;
        }
        for (const std::string& member : members) {
            const PHONEENTRY* entry = FindByName(settings, member);
            if (!entry) {
                error = "the group " + pagerId + " names " + SjisToUtf8(member) + ", who is not in the phone book";
                recipients.clear();
                return false;
            }
            Recipient r = FromEntry(*entry);
            r.group = pagerId;
            recipients.push_back(std::move(r));
        }
        return true;
    }
    if (std::optional<unsigned> n = EntryNumber(pagerId)) {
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
