#include "MessageText.h"

#include "HalfWidth.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>

namespace {

// Longer input is refused before any conversion: even after the transforms
// it could never fit the encoder's 127 bytes, and ICU takes no more than
// 2 GiB in one string.
constexpr std::size_t kMaxInputBytes = 64 * 1024;

// The length of the UTF-8 sequence at text[i], or 0 when none starts there
// (a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate or a code point beyond U+10FFFF). The code point goes to cp.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i, char32_t& cp)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    char32_t minimum;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, cp = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

MessageTextError CheckUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        const std::size_t length = Utf8SequenceLength(text, i, cp);
        if (length == 0)
            return MessageTextError::NotUtf8;
        if (cp == 0)
            return MessageTextError::NulCharacter;
        i += length;
    }
    return MessageTextError::None;
}

// Converts valid UTF-8 to code page 932 with iconv, into szText. On a
// character without a Shift-JIS form, result names it.
void ToShiftJis(std::string_view utf8, char (&szText)[MESSAGE_TEXT_SIZE], MessageTextResult& result)
{
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        result.error = MessageTextError::Transform;
        result.character = "iconv cannot convert to CP932";
        return;
    }
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    // One byte is kept back for the terminating zero.
    char* out = szText;
    std::size_t outLeft = MESSAGE_TEXT_SIZE - 1;
    std::size_t nWritten = 0;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            // Count the whole length for the message, in a scratch buffer.
            nWritten += static_cast<std::size_t>(out - szText);
            char scratch[256];
            while (inLeft > 0) {
                char* scratchOut = scratch;
                std::size_t scratchLeft = sizeof scratch;
                const std::size_t rc = iconv(cd, &in, &inLeft, &scratchOut, &scratchLeft);
                nWritten += static_cast<std::size_t>(scratchOut - scratch);
                if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
                    break;
                }
            }
            if (inLeft == 0) {
                result.error = MessageTextError::TooLong;
                result.nLength = nWritten;
                iconv_close(cd);
                return;
            }
        }
        // EILSEQ: in points at a character that code page 932 lacks.
        char32_t cp;
        const std::size_t offset = static_cast<std::size_t>(in - utf8.data());
        const std::size_t length = Utf8SequenceLength(utf8, offset, cp);
        result.error = MessageTextError::NoShiftJis;
        result.character.assign(utf8.substr(offset, length == 0 ? 1 : length));
        iconv_close(cd);
        return;
    }
    iconv_close(cd);
    *out = '\0';
}

} // namespace

bool NeedsHalfWidth(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80)
            continue;
        // U+FF61 to U+FF7F are EF BD A1 to EF BD BF, U+FF80 to U+FF9F are
        // EF BE 80 to EF BE 9F.
        if (byte == 0xEF && utf8.size() - i >= 3) {
            const auto second = static_cast<unsigned char>(utf8[i + 1]);
            const auto third = static_cast<unsigned char>(utf8[i + 2]);
            if ((second == 0xBD && third >= 0xA1 && third <= 0xBF) || (second == 0xBE && third >= 0x80 && third <= 0x9F)) {
                i += 2;
                continue;
            }
        }
        return true;
    }
    return false;
}

MessageTextResult ConvertMessageText(std::string_view utf8, TextConversion conversion,
                                     char (&szText)[MESSAGE_TEXT_SIZE])
{
    std::memset(szText, 0, MESSAGE_TEXT_SIZE);
    MessageTextResult result;
    if (utf8.size() > kMaxInputBytes) {
        result.error = MessageTextError::TooLong;
        result.nLength = utf8.size();
        return result;
    }
    result.error = CheckUtf8(utf8);
    if (!result.Ok())
        return result;

    std::string halfWidth;
    if (conversion == TextConversion::HalfWidth && NeedsHalfWidth(utf8)) {
        std::optional<std::string> converted = ToHalfWidth(utf8, result.character);
        if (!converted) {
            result.error = MessageTextError::Transform;
            return result;
        }
        halfWidth = std::move(*converted);
        utf8 = halfWidth;
    }
    ToShiftJis(utf8, szText, result);
    if (!result.Ok())
        std::memset(szText, 0, MESSAGE_TEXT_SIZE);
    return result;
}

std::string DescribeMessageTextError(const MessageTextResult& result)
{
    char code[32] = "";
    switch (result.error) {
    case MessageTextError::None:
        return "the message was converted";
    case MessageTextError::NotUtf8:
        return "the message is not valid UTF-8";
    case MessageTextError::NulCharacter:
        return "the message holds a NUL character";
    case MessageTextError::NoShiftJis: {
        char32_t cp = 0;
        if (!result.character.empty() && Utf8SequenceLength(result.character, 0, cp) != 0)
            std::snprintf(code, sizeof code, " (U+%04X)", static_cast<unsigned>(cp));
        return "the character \"" + result.character + "\"" + code + " has no Shift-JIS form";
    }
    case MessageTextError::TooLong:
        return "the message is too long: " + std::to_string(result.nLength) + " bytes, at most "
            + std::to_string(MESSAGE_TEXT_SIZE - 1) + " fit in Shift-JIS";
    case MessageTextError::Transform:
        return "the message cannot be converted: " + result.character;
    }
    return "the message cannot be converted";
}
