#include "WavTones.h"

#include <spandsp.h>

#include <fstream>
#include <iterator>

namespace {

constexpr std::size_t kBlock = 102;

std::uint32_t Le32(const std::vector<char>& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

struct Listener {
    std::vector<HeardTone> tones;
    std::size_t now = 0;
};

void OnTone(void* user, int code, int, int)
{
    auto* listener = static_cast<Listener*>(user);
    if (code != 0)
        listener->tones.push_back({static_cast<char>(code), listener->now, listener->now});
    else if (!listener->tones.empty())
        listener->tones.back().end = listener->now;
}

} // namespace

WavFile ReadWav(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    WavFile wav;
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 8) != "WAVEfmt "
        || Le32(bytes, 24) != kWavRate || std::string(bytes.data() + 36, 4) != "data")
        return wav;
    wav.valid = true;
    wav.dataBytes = Le32(bytes, 40);
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
        wav.samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i])
                                                        | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return wav;
}

std::vector<HeardTone> HearTones(const std::vector<std::int16_t>& samples)
{
    Listener listener;
    dtmf_rx_state_t* rx = dtmf_rx_init(nullptr, nullptr, nullptr);
    dtmf_rx_set_realtime_callback(rx, &OnTone, &listener);
    // Silence after the end lets the receiver report the last tone's end.
    std::vector<std::int16_t> padded = samples;
    padded.resize(samples.size() + 4 * kBlock, 0);
    for (std::size_t at = 0; at < padded.size(); at += kBlock) {
        std::size_t count = std::min(kBlock, padded.size() - at);
        listener.now = at;
        dtmf_rx(rx, padded.data() + at, static_cast<int>(count));
    }
    dtmf_rx_free(rx);
    return listener.tones;
}

std::string Digits(const std::vector<HeardTone>& tones)
{
    std::string digits;
    for (const HeardTone& tone : tones)
        digits += tone.digit;
    return digits;
}
