/*
 * Turns the linked list of phone-book entries into text rows, measures the columns over all rows,
 * then joins them padded into one string. Texts stay in Shift-JIS until Padded converts them,
 * because their width on a terminal is measured in that form.
 */
#include "PhoneBookTable.h"

#include "Carrier.h"
#include "Sjis.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace {

struct Row {
    std::string number;
    std::string name;   // Shift-JIS
    std::string pager;  // Shift-JIS
    std::string carrier;
};

// The columns a Shift-JIS text takes on a terminal: one for a single byte
// (half-width katakana included), two for a double-byte character.
std::size_t Columns(std::string_view sjis)
{
    std::size_t columns = 0;
    for (std::size_t i = 0; i < sjis.size();) {
        const std::size_t length = SjisCharLength(sjis, i);
        columns += length;
        i += length;
    }
    return columns;
}

std::string Padded(const std::string& sjis, std::size_t width)
{
    // A half-width katakana is one byte here and three in UTF-8, so padding by the converted size
    // would shift the columns.
    const std::size_t columns = Columns(sjis);
    return SjisToUtf8(sjis) + std::string(width > columns ? width - columns : 0, ' ');
}

} // namespace

std::string FormatPhoneBook(CSettings& settings)
{
    std::vector<Row> rows;
    rows.push_back({"NO", "NAME", "NUMBER", "CARRIER"});
    unsigned n = 0;
    for (PHONEENTRY* entry = settings.GetFirstEntry(); entry; entry = entry->lpNext) {
        // strnlen stops at the array's end, so a name that fills szName without a zero is still
        // read within bounds. The count from 1 is the entry number that ChooseRecipient takes.
        rows.push_back({std::to_string(++n), std::string(entry->szName, strnlen(entry->szName, sizeof entry->szName)),
                        std::string(entry->szNumber, strnlen(entry->szNumber, sizeof entry->szNumber)),
                        EntryCarrier(*entry) == CARRIER_TOKYO ? "tokyo" : "docomo"});
    }
    // The carrier stands last and needs no width.
    std::size_t widths[3] = {0, 0, 0};
    for (const Row& row : rows) {
        widths[0] = std::max(widths[0], row.number.size());
        widths[1] = std::max(widths[1], Columns(row.name));
        widths[2] = std::max(widths[2], Columns(row.pager));
    }
    std::string table;
    for (const Row& row : rows) {
        table += std::string(widths[0] - row.number.size(), ' ') + row.number + "  ";
        table += Padded(row.name, widths[1]) + "  ";
        table += Padded(row.pager, widths[2]) + "  ";
        table += row.carrier + "\n";
    }
    return table;
}
