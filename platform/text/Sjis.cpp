#include "Sjis.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <vector>

BOOL IsDBCSLeadByte(unsigned char ch)
{
    return (ch >= 0x81 && ch <= 0x9F) || (ch >= 0xE0 && ch <= 0xFC) ? TRUE : FALSE;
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
        result.append(buf.data(), out);
        if (rc != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        if (!lossy) {
            ok = false;
            break;
        }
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
    return Convert("UTF-8", "CP932", sjis, true, "\xEF\xBF\xBD").value_or(std::string());
}

std::optional<std::string> Utf8ToSjis(const std::string& utf8)
{
    return Convert("CP932", "UTF-8", utf8, false, std::string());
}

void CopySjisTruncated(char* dest, std::size_t size, const char* src)
{
    if (size == 0)
        return;
    std::size_t i = 0;
    while (src[i] != '\0') {
        const bool lead = IsDBCSLeadByte(static_cast<unsigned char>(src[i])) && src[i + 1] != '\0';
        const std::size_t width = lead ? 2 : 1;
        if (i + width > size - 1)
            break;
        i += width;
    }
    std::memcpy(dest, src, i);
    dest[i] = '\0';
}
