#include "tones/DtmfWav.h"

#include <spandsp.h>

#include <vector>

namespace {

constexpr int kSampleRate = 8000;
constexpr int kChunk = 160;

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
    std::fseek(file, 0, SEEK_END);
}

} // namespace

DtmfWav::~DtmfWav()
{
    if (m_file) {
        Update();
        std::fclose(m_file);
    }
    if (m_dtmf)
        dtmf_tx_free(m_dtmf);
}

bool DtmfWav::Open(const std::string& path)
{
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file)
        return false;
    m_dtmf = dtmf_tx_init(nullptr);
    WriteHeader(m_file, 0);
    std::fflush(m_file);
    return true;
}

void DtmfWav::WriteSamples(const std::int16_t* samples, int count)
{
    for (int i = 0; i < count; ++i)
        PutLe16(m_file, static_cast<std::uint16_t>(samples[i]));
    m_dataBytes += static_cast<std::uint32_t>(count) * 2;
}

void DtmfWav::Tone(char digit, int onMs, int offMs)
{
    if (!m_file || !m_dtmf)
        return;
    // The generator queues a string only whole; one digit at a time keeps
    // the queue from ever refusing one.
    dtmf_tx_set_timing(m_dtmf, onMs, offMs);
    if (dtmf_tx_put(m_dtmf, &digit, 1) != 0)
        return;
    std::int16_t samples[kChunk];
    int count;
    while ((count = dtmf_tx(m_dtmf, samples, kChunk)) > 0)
        WriteSamples(samples, count);
}

void DtmfWav::Silence(int ms)
{
    if (!m_file || ms <= 0)
        return;
    std::vector<std::int16_t> zeros(static_cast<std::size_t>(kSampleRate / 1000 * ms), 0);
    WriteSamples(zeros.data(), static_cast<int>(zeros.size()));
}

void DtmfWav::Update()
{
    if (!m_file)
        return;
    WriteHeader(m_file, m_dataBytes);
    std::fflush(m_file);
}
