// Feeds arbitrary bytes to both pager code encoders.
//
// Input layout: the low four bits of the first byte give the length of the
// end code (0 to 15), the next bytes are the end code, and the rest, cut to
// the 127 bytes that the send window hands over, is the text. Text and code
// each lie in a heap block of exactly their size, so AddressSanitizer sees
// any access past them; the code buffer is PAGER_CODE_SIZE bytes.
//
// Checked for each encoder: the result is 0 or 1, the code is terminated
// inside the buffer, a rejection shows exactly one message (with the
// exclamation icon) and an acceptance none, and an accepted code ends with
// the end code and is made of digits and "*" before it.
#include "FuzzEndCode.h"
#include "PagerEncoder.h"
#include "Settings.h"
#include "SilentMessageBox.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr std::size_t TEXT_MAX = 127;

void Check(bool bHolds)
{
    if (!bHolds)
        std::abort();
}

void RunOne(CSettings& settings, bool bTokyo, const std::uint8_t* pText, std::size_t nText,
            const char* lpszEndCode)
{
    std::unique_ptr<char[]> text(new char[nText + 1]);
    std::memcpy(text.get(), pText, nText);
    text[nText] = '\0';
    std::unique_ptr<char[]> code(new char[PAGER_CODE_SIZE]);
    std::memset(code.get(), 'x', PAGER_CODE_SIZE);

    SilentMessageBox box;
    IMessageBoxService* previous = SetMessageBoxService(&box);
    CPagerEncoder encoder(&settings);
    const int result = bTokyo ? encoder.EncodeTokyo(text.get(), code.get())
                              : encoder.EncodeDocomo(text.get(), code.get());
    SetMessageBoxService(previous);

    Check(result == 0 || result == 1);
    const void* end = std::memchr(code.get(), '\0', PAGER_CODE_SIZE);
    Check(end != nullptr);
    const std::size_t nCode = static_cast<const char*>(end) - code.get();
    Check(box.Shown() == (result == 1 ? 0 : 1));
    Check(box.Complete());
    Check(box.Shown() == 0 || (box.LastType() & MB_ICONMASK) == MB_ICONEXCLAMATION);
    if (result != 1)
        return;
    const std::size_t nEnd = std::strlen(lpszEndCode);
    Check(nCode >= nEnd && std::memcmp(code.get() + nCode - nEnd, lpszEndCode, nEnd) == 0);
    for (std::size_t i = 0; i + nEnd < nCode; ++i)
        Check((code[i] >= '0' && code[i] <= '9') || code[i] == '*');
    // No accepted code needs more than 40 bytes before the end code.
    Check(nCode - nEnd <= 40);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    CSettings settings;
    TakeEndCode(data, size, settings);
    const SENDINFO* info = settings.GetSendInfo();
    const std::size_t nText = size < TEXT_MAX ? size : TEXT_MAX;

    RunOne(settings, false, data, nText, info->szDocomoEndCode);
    RunOne(settings, true, data, nText, info->szTokyoEndCode);
    return 0;
}
