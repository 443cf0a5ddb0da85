/*
 * Writes 16-bit mono samples to a WAV file whose header is brought up to date as it grows. Open
 * writes a header for no data, Write appends and counts bytes, and Update puts the count into the
 * header, as the destructor does before closing.
 */
#include "tones/DtmfWav.h"

#include "tones/DtmfTones.h"

namespace {

constexpr int kSampleRate = kToneSampleRate;

void PutLe32(std::FILE* file, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), file);
}

void PutLe16(std::FILE* file, std::uint16_t value)
{
    std::fputc(value & 0xFF, file);
    std::fputc((value >> 8) & 0xFF, file);
}

void WriteHeader(std::FILE* file, std::uint32_t dataBytes)
{
    std::fseek(file, 0, SEEK_SET);
    std::fputs("RIFF", file);
    // The RIFF size omits its own first 8 bytes of the 44-byte header: 16000 data bytes give
    // 16036.
    PutLe32(file, 36 + dataBytes);
    std::fputs("WAVEfmt ", file);
    PutLe32(file, 16);
    PutLe16(file, 1); // PCM
    PutLe16(file, 1); // mono
    PutLe32(file, kSampleRate);
    PutLe32(file, kSampleRate * 2);
    PutLe16(file, 2);
    PutLe16(file, 16);
    std::fputs("data", file);
    PutLe32(file, dataBytes);
    // Returns to the end, or the next Write would overwrite the first samples.
    std::fseek(file, 0, SEEK_END);
}

} // namespace

DtmfWav::~DtmfWav()
{
    if (m_file) {
        Update();
        std::fclose(m_file);
    }
}

bool DtmfWav::Open(const std::string& path)
{
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file)
        return false;
    WriteHeader(m_file, 0);
    std::fflush(m_file);
    return true;
}

void DtmfWav::Write(const std::vector<std::int16_t>& samples)
{
    if (!m_file)
        return;
    for (std::int16_t sample : samples)
        PutLe16(m_file, static_cast<std::uint16_t>(sample));
    m_dataBytes += static_cast<std::uint32_t>(samples.size()) * 2;
}

void DtmfWav::Update()
{
    if (!m_file)
        return;
    WriteHeader(m_file, m_dataBytes);
    std::fflush(m_file);
}
