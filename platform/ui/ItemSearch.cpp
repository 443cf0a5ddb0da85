/*
 * Searches and orders the Shift-JIS texts of list items without regard to the case of Latin
 * letters. Both the prefix search and the ordering walk the bytes while keeping track of
 * double-byte characters, because a trail byte can have the value of a letter and must not be
 * folded. The insert position relies on the list already being in the order that ItemLess defines.
 */
#include "ItemSearch.h"

#include "Sjis.h"

#include <cstddef>

namespace {

unsigned char Fold(unsigned char ch)
{
    return (ch >= 'a' && ch <= 'z') ? static_cast<unsigned char>(ch - 'a' + 'A') : ch;
}

// Compares text with prefix character by character: single bytes with
// their Latin case folded, double-byte characters exactly (their trail
// bytes may fall in the range of Latin letters).
bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (prefix.size() > text.size())
        return false;
    std::size_t i = 0;
    while (i < prefix.size()) {
        const unsigned char p = static_cast<unsigned char>(prefix[i]);
        const unsigned char t = static_cast<unsigned char>(text[i]);
        if (IsDBCSLeadByte(p)) {
            // A prefix that ends in a lone lead byte is compared on that byte alone, as there is
            // no trail byte to read.
            if (i + 1 >= prefix.size())
                return p == t;
            if (p != t || prefix[i + 1] != text[i + 1])
                return false;
            i += 2;
            continue;
        }
        if (IsDBCSLeadByte(t) || Fold(p) != Fold(t))
            return false;
        ++i;
    }
    return true;
}

int CompareNoCase(const std::string& a, const std::string& b)
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    // One flag serves both texts: the loop goes on only while their bytes match apart from case,
    // so characters begin at the same places in both.
    bool dbcs = false;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (!dbcs) {
            x = Fold(x);
            y = Fold(y);
        }
        if (x != y)
            return x < y ? -1 : 1;
        // The byte after a lead byte is a trail byte and is never folded.
        dbcs = !dbcs && IsDBCSLeadByte(static_cast<unsigned char>(a[i]));
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace

int FindItemByPrefix(const std::vector<std::string>& items, int start, const std::string& prefix)
{
    const int count = static_cast<int>(items.size());
    if (count == 0)
        return -1;
    if (start < 0 || start >= count)
        start = -1;
    // With 4 items and start 2 this looks at 3, 0, 1 and then 2, so the start item itself is tried
    // last. A start of -1 begins at item 0.
    for (int step = 1; step <= count; ++step) {
        const int index = (start + step) % count;
        if (StartsWithNoCase(items[static_cast<std::size_t>(index)], prefix))
            return index;
    }
    return -1;
}

// Texts that differ only in case are ordered by their bytes, so "ABC" comes before "abc" and only
// identical texts count as equal.
bool ItemLess(const std::string& a, const std::string& b)
{
    const int c = CompareNoCase(a, b);
    return c != 0 ? c < 0 : a < b;
}

int SortedInsertPosition(const std::vector<std::string>& items, const std::string& text)
{
    int position = 0;
    // Equal items are passed over, so a duplicate goes after those already there.
    while (position < static_cast<int>(items.size()) && !ItemLess(text, items[static_cast<std::size_t>(position)]))
        ++position;
    return position;
}
