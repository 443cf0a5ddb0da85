// Any bytes as a message: the conversion never writes past its buffer, and
// what it accepts is a terminated Shift-JIS text of at most 127 bytes that
// converts back to UTF-8 without a replacement character; with the exact
// conversion, it is the input itself in Shift-JIS.
#include "MessageText.h"
#include "Sjis.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (TextConversion conversion : {TextConversion::Exact, TextConversion::HalfWidth}) {
        // A heap block of exactly the buffer's size, so that AddressSanitizer
        // sees a write past it.
        std::unique_ptr<char[]> block(new char[MESSAGE_TEXT_SIZE]);
        char(&szText)[MESSAGE_TEXT_SIZE] = *reinterpret_cast<char(*)[MESSAGE_TEXT_SIZE]>(block.get());
        const MessageTextResult result = ConvertMessageText(input, conversion, szText);
        const std::size_t length = strnlen(szText, MESSAGE_TEXT_SIZE);
        if (length == MESSAGE_TEXT_SIZE)
            std::abort();
        if (!result.Ok()) {
            if (length != 0 || DescribeMessageTextError(result).empty())
                std::abort();
            continue;
        }
        if (SjisToUtf8(std::string(szText, length)).find("\xEF\xBF\xBD") != std::string::npos
            && input.find("\xEF\xBF\xBD") == std::string::npos)
            std::abort();
        if (conversion == TextConversion::Exact && Utf8ToSjis(input) != std::string(szText, length))
            std::abort();
    }
    return 0;
}
