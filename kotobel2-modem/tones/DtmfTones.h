// The DTMF tones of a dial as samples (8000 Hz, 16-bit linear), made with
// spandsp's generator at the level that exchanges accept: the low tone at
// -10 dBm0 and the high tone 2 dB above it (the twist). The WAV file, the
// sound card and the audio of a SIP call all sound the same samples.
#pragma once

#include "DialPlan.h"

#include <cstdint>
#include <vector>

constexpr int kToneSampleRate = 8000;
constexpr int kToneLevelDbm0 = -10;
constexpr int kToneTwistDb = 2;

// The samples of ms milliseconds.
constexpr std::size_t SamplesOf(int ms)
{
    return static_cast<std::size_t>(ms) * kToneSampleRate / 1000;
}

// The tone of digit (0 to 9, A to D, "*", "#") onMs long, then offMs of
// silence.
std::vector<std::int16_t> RenderTone(char digit, int onMs, int offMs);

// One step: a tone step sounds half its time and is silent the other
// half, every other step is silence. Pulse steps are silence too: a pulse
// cannot be sounded.
std::vector<std::int16_t> RenderStep(const DialStep& step);

// The steps one after another.
std::vector<std::int16_t> RenderSteps(const std::vector<DialStep>& steps);
