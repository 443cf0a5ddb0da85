// Arbitrary RTP packets into one call of the virtual pager: the packets
// are read from the input as a payload type (1 byte), a timestamp (4
// bytes) and a length (2 bytes) followed by that many bytes. Nothing may
// crash, and a call gives at least one page, each made of dial characters
// only.
#include "CallDigits.h"
#include "CallRtp.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t pages = 0;
    CallDigits digits(
        Pager{"", "0312", PagerCoding::Docomo, "##"}, true, "0312",
        [&pages](Page page) {
            ++pages;
            for (char ch : page.code) {
                if (!std::strchr("0123456789*#ABCD", ch))
                    std::abort();
            }
        },
        [](const std::string&) {});
    CallRtp rtp(digits, 101);
    std::size_t at = 0;
    while (size - at >= 7) {
        std::uint8_t type = data[at] & 0x7f;
        std::uint32_t timestamp = static_cast<std::uint32_t>(data[at + 1]) << 24 | data[at + 2] << 16
                                  | data[at + 3] << 8 | data[at + 4];
        std::size_t length = static_cast<std::size_t>(data[at + 5]) << 8 | data[at + 6];
        at += 7;
        if (length > size - at)
            length = size - at;
        rtp.Take(type, timestamp, data + at, length);
        at += length;
    }
    digits.End();
    if (pages == 0)
        std::abort();
    return 0;
}
