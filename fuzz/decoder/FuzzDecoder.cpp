// Feeds arbitrary bytes to both pager code decoders.
//
// Input layout: the end code as FuzzEndCode.h reads it (its length in the
// low four bits of the first byte, then its bytes, up to a zero byte as the
// settings field holds it), and the rest are the digits. The digits
// lie in a heap block of exactly their size, so AddressSanitizer sees any
// read past them.
//
// Checked for each decoder: the result is consistent (the place where it
// stops, the status, the reason and that it is printable ASCII, the count
// of readings), and unless the
// code is over the carrier's limit every reading goes through the encoder
// to the digits decoded: the whole digits when complete, otherwise those
// before the place where decoding stopped, followed by the end code.
#include "FuzzEndCode.h"
#include "PagerDecoder.h"
#include "PagerEncoder.h"
#include "Settings.h"
#include "SilentMessageBox.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

void Check(bool bHolds)
{
    if (!bHolds)
        std::abort();
}

// The code that the encoder gives for text, or "" when it refuses it.
std::string Encode(CSettings& settings, PagerCoding coding, const std::string& text)
{
    std::string buffer = text;
    char szCode[PAGER_CODE_SIZE] = {};
    SilentMessageBox box;
    IMessageBoxService* previous = SetMessageBoxService(&box);
    CPagerEncoder encoder(&settings);
    const int result = coding == PagerCoding::Docomo ? encoder.EncodeDocomo(buffer.data(), szCode)
                                                     : encoder.EncodeTokyo(buffer.data(), szCode);
    SetMessageBoxService(previous);
    return result == 1 ? std::string(szCode) : std::string();
}

void RunOne(CSettings& settings, PagerCoding coding, std::string_view digits, std::string_view endCode)
{
    const PagerDecoding decoding = DecodePagerCode(coding, digits, endCode);
    const bool bComplete = decoding.status == DecodeStatus::Complete;
    Check(decoding.stopAt <= digits.size());
    Check(!bComplete || decoding.stopAt == digits.size());
    Check(bComplete || decoding.stopAt < digits.size() || decoding.status == DecodeStatus::MissingEnd);
    Check(decoding.reason.empty() == (bComplete && !decoding.overLimit));
    for (const char ch : decoding.reason)
        Check(ch >= 0x20 && ch < 0x7F);
    Check(!decoding.readings.empty());
    Check(decoding.readings.size() <= PAGER_READINGS_MAX);
    Check(decoding.readings.size() == decoding.totalReadings
          || (decoding.readings.size() == PAGER_READINGS_MAX && decoding.totalReadings > PAGER_READINGS_MAX));
    if (decoding.overLimit)
        return;
    const std::string code = bComplete ? std::string(digits)
                                       : std::string(digits.substr(0, decoding.stopAt)) + std::string(endCode);
    for (const std::string& reading : decoding.readings)
        Check(Encode(settings, coding, reading) == code);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    CSettings settings;
    const std::string_view endCode = TakeEndCode(data, size, settings);

    std::unique_ptr<char[]> digits(new char[size]);
    if (size > 0)
        std::memcpy(digits.get(), data, size);
    RunOne(settings, PagerCoding::Docomo, std::string_view(digits.get(), size), endCode);
    RunOne(settings, PagerCoding::Tokyo, std::string_view(digits.get(), size), endCode);
    return 0;
}
