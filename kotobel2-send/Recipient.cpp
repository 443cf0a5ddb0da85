/*
 * Turns what the user typed into one PHONEENTRY or an error text. ChooseRecipient compares names
 * in Shift-JIS, as the book holds them, and falls back from a full name to an entry number and
 * then to a prefix. NumberRecipient builds an entry that is in no book. Both return through Chosen
 * or NotChosen, so a result holds either an entry or an error.
 */
#include "Recipient.h"

#include "Sjis.h"

#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// szName may fill its array without a NUL, hence strnlen. The view points into entry and must not
// outlive it.
std::string_view NameOf(const PHONEENTRY& entry)
{
    return std::string_view(entry.szName, strnlen(entry.szName, sizeof entry.szName));
}

// The pointers lead into the settings' own list and hold only while that list stays unchanged.
// Index 0 is entry number 1.
std::vector<const PHONEENTRY*> Entries(CSettings& settings)
{
    std::vector<const PHONEENTRY*> entries;
    for (const PHONEENTRY* entry = settings.GetFirstEntry(); entry; entry = entry->lpNext)
        entries.push_back(entry);
    return entries;
}

bool AllDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Clearing lpNext keeps the copy from leading back into the phone book's list.
RecipientLookup Chosen(const PHONEENTRY& entry)
{
    RecipientLookup lookup;
    lookup.bFound = true;
    lookup.entry = entry;
    lookup.entry.lpNext = nullptr;
    return lookup;
}

RecipientLookup NotChosen(const std::string& error)
{
    RecipientLookup lookup;
    lookup.error = error;
    return lookup;
}

} // namespace

RecipientLookup ChooseRecipient(CSettings& settings, const std::string& toUtf8)
{
    const std::vector<const PHONEENTRY*> entries = Entries(settings);
    const std::optional<std::string> to = Utf8ToSjis(toUtf8);
    if (to) {
        // Runs first, so an entry named "12" wins over entry number 12. Of two equal names the
        // first is taken.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (NameOf(*entries[i]) == *to)
                return Chosen(*entries[i]);
        }
    }
    if (AllDigits(toUtf8)) {
        // Five digits at most keep stoul from overflowing: "00003" is entry 3, "000003" is
        // refused. A text of digits never goes on to the prefix search.
        if (toUtf8.size() <= 5) {
            const std::size_t n = std::stoul(toUtf8);
            if (n >= 1 && n <= entries.size())
                return Chosen(*entries[n - 1]);
        }
        return NotChosen("no entry number " + toUtf8 + " in the phone book (it has "
                         + std::to_string(entries.size()) + ")");
    }
    std::vector<std::size_t> matches;
    if (to) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (NameOf(*entries[i]).substr(0, to->size()) == *to)
                matches.push_back(i);
        }
    }
    if (matches.size() == 1)
        return Chosen(*entries[matches[0]]);
    if (matches.empty())
        return NotChosen("no recipient \"" + toUtf8 + "\" in the phone book (--list shows it)");
    // Two matches read like: "Sa" matches 2 recipients: 1 Sato; 4 Sasaki. The last semicolon
    // becomes the full stop.
    std::string error = "\"" + toUtf8 + "\" matches " + std::to_string(matches.size()) + " recipients:";
    for (std::size_t i : matches)
        error += " " + std::to_string(i + 1) + " " + SjisToUtf8(std::string(NameOf(*entries[i]))) + ";";
    error.back() = '.';
    error += " Give more of the name or the entry number.";
    return NotChosen(error);
}

RecipientLookup NumberRecipient(const std::string& number, const std::string& carrier)
{
    // The length must stay below the array's size, so that the zeroed entry keeps a NUL after the
    // copied digits.
    if (number.empty() || number.size() >= sizeof PHONEENTRY::szNumber
        || number.find_first_not_of("0123456789*#") != std::string::npos)
        return NotChosen("--to-number takes 1 to " + std::to_string(sizeof PHONEENTRY::szNumber - 1)
                         + " digits, '*' or '#', not '" + number + "'");
    PHONEENTRY entry{};
    entry.nCarrier = carrier == "tokyo" ? CARRIER_TOKYO : CARRIER_DOCOMO;
    std::memcpy(entry.szNumber, number.data(), number.size());
    return Chosen(entry);
}
