/*
 * Linear scans over Shift-JIS items; the insert position is meaningful only if the list is already
 * in ItemLess order.
 */
#include "controls/ItemSearch.h"

#include "Sjis.h"

int FindItemByPrefix(const std::vector<std::string>& items, int start, const std::string& prefix)
{
    const int count = static_cast<int>(items.size());
    if (count == 0)
        return -1;
    if (start < 0 || start >= count)
        start = -1;
    // With three items and start 1, the indexes tried are 2, 0, 1.
    for (int step = 1; step <= count; ++step) {
        const int index = (start + step) % count;
        if (SjisStartsWithNoCase(items[static_cast<std::size_t>(index)], prefix))
            return index;
    }
    return -1;
}

bool ItemLess(const std::string& a, const std::string& b)
{
    const int c = SjisCompareNoCase(a, b);
    // Bytes break ties, so "A" sorts before "a" and only identical texts are equivalent.
    return c != 0 ? c < 0 : a < b;
}

int SortedInsertPosition(const std::vector<std::string>& items, const std::string& text)
{
    int position = 0;
    while (position < static_cast<int>(items.size()) && !ItemLess(text, items[static_cast<std::size_t>(position)]))
        ++position;
    return position;
}
