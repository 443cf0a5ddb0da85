// Test support: the samples of a WAV file as the virtual modem writes it
// (8000 Hz, 16-bit, mono), read with a plain reader, and the DTMF tones in
// them as spandsp's DTMF receiver hears them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kWavRate = 8000;

struct WavFile {
    bool valid = false;
    std::uint32_t dataBytes = 0; // as the header says
    std::vector<std::int16_t> samples;
};

WavFile ReadWav(const std::string& path);

// One tone heard: its digit, and the samples where it starts and ends, to
// within one block of the receiver (102 samples, about 13 ms).
struct HeardTone {
    char digit;
    std::size_t start;
    std::size_t end;
};

std::vector<HeardTone> HearTones(const std::vector<std::int16_t>& samples);

// The digits of the tones, in order.
std::string Digits(const std::vector<HeardTone>& tones);

// Milliseconds of samples.
inline double SamplesMs(std::size_t samples)
{
    return samples * 1000.0 / kWavRate;
}
