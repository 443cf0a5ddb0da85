/*
 * Treats text as code page 932 characters instead of loose bytes. SjisCharLength sets the step
 * with which the comparison, the prefix test and the bounded copy walk from the start of a text,
 * so they stay on character boundaries. Conversion takes a separate path: both directions share
 * Convert, lossy towards UTF-8 and strict towards code page 932.
 */
#include "Sjis.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <vector>

BOOL IsDBCSLeadByte(unsigned char ch)
{
    return (ch >= 0x81 && ch <= 0x9F) || (ch >= 0xE0 && ch <= 0xFC) ? TRUE : FALSE;
}

BOOL IsSjisTrailByte(unsigned char ch)
{
    return (ch >= 0x40 && ch <= 0x7E) || (ch >= 0x80 && ch <= 0xFC) ? TRUE : FALSE;
}

std::size_t SjisCharLength(std::string_view text, std::size_t i)
{
    if (IsDBCSLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()
        && IsSjisTrailByte(static_cast<unsigned char>(text[i + 1])))
        return 2;
    return 1;
}

namespace {

unsigned char UpperAscii(char ch)
{
    unsigned char byte = static_cast<unsigned char>(ch);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// Compares the characters at a[i] and b[i], both of the given length.
int CompareChar(std::string_view a, std::string_view b, std::size_t i, std::size_t length)
{
    if (length == 1)
        return UpperAscii(a[i]) - UpperAscii(b[i]);
    // No case folding here: the trail bytes 0x41 and 0x61 after the same lead byte belong to
    // different characters.
    for (std::size_t k = i; k < i + length; ++k)
        if (a[k] != b[k])
            return static_cast<unsigned char>(a[k]) - static_cast<unsigned char>(b[k]);
    return 0;
}

} // namespace

int SjisCompareNoCase(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size()) {
        std::size_t length = SjisCharLength(a, i);
        if (length != SjisCharLength(b, i)) {
            // One of them is a lead byte without its trail byte: the bytes
            // decide, and the broken character sorts first.
            int order = UpperAscii(a[i]) - UpperAscii(b[i]);
            // Equal first bytes with different lengths: 0x81 before '=' has length 1, 0x81 0x40
            // has length 2, so the first sorts before the second.
            return order != 0 ? order : (length == 1 ? -1 : 1);
        }
        if (int order = CompareChar(a, b, i, length); order != 0)
            return order;
        i += length;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool SjisStartsWithNoCase(std::string_view text, std::string_view prefix)
{
    std::size_t i = 0;
    while (i < prefix.size()) {
        if (i >= text.size())
            return false;
        std::size_t length = SjisCharLength(prefix, i);
        // The length test must come first: equal lengths guarantee that text also holds the second
        // byte that CompareChar reads.
        if (length != SjisCharLength(text, i) || CompareChar(text, prefix, i, length) != 0)
            return false;
        i += length;
    }
    return true;
}

std::size_t CopySjisPrefix(char* dest, std::size_t size, std::string_view text)
{
    if (size == 0)
        return 0;
    std::size_t length = 0;
    while (length < text.size()) {
        std::size_t next = length + SjisCharLength(text, length);
        // One byte is kept for the terminator. With size 4 and two double-byte characters, the
        // first ends at 2, the second would end at 4, above 3, so 2 bytes are copied.
        if (next > size - 1)
            break;
        length = next;
    }
    std::memcpy(dest, text.data(), length);
    dest[length] = '\0';
    return length;
}

int lstrcmp(LPCSTR a, LPCSTR b)
{
    return std::strcmp(a, b);
}

namespace {

// One conversion with iconv. With lossy set, an invalid input sequence is
// replaced by `replacement` and skipped by one byte instead of failing.
std::optional<std::string> Convert(const char* to, const char* from, const std::string& input,
                                   bool lossy, const std::string& replacement)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string result;
    std::vector<char> buf(input.size() * 4 + 16);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    bool ok = true;
    while (inLeft > 0) {
        char* out = buf.data();
        size_t outLeft = buf.size();
        size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        // Appended before rc is checked, because iconv may have converted a good stretch ahead of
        // the byte that stopped it.
        result.append(buf.data(), out);
        if (rc != static_cast<size_t>(-1))
            continue;
        // A full buffer is no bad input: iconv has already advanced in and inLeft, so the next
        // round goes on with an emptied buffer.
        if (errno == E2BIG)
            continue;
        if (!lossy) {
            ok = false;
            break;
        }
        // Skipping one byte guarantees progress. An 'A' followed by a lone 0x81 gives 'A', then
        // the replacement, and the loop ends with inLeft at 0.
        result += replacement;
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    return result;
}

} // namespace

std::string SjisToUtf8(const std::string& sjis)
{
    // The replacement is appended unconverted, so it is already in UTF-8. In lossy mode only a
    // failed iconv_open yields no value, which becomes an empty string.
    return Convert("UTF-8", "CP932", sjis, true, "\xEF\xBF\xBD").value_or(std::string());
}

std::optional<std::string> Utf8ToSjis(const std::string& utf8)
{
    return Convert("CP932", "UTF-8", utf8, false, std::string());
}
