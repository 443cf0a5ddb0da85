// A call as the pager hears it: the number dialled before the first pause
// and the digits after the pauses, which are the page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct Dial {
    std::string number; // dial characters only
    std::string code;   // the page's digits as heard
    // Whether a pause was heard: a dial without one cannot be split into
    // number and page; then number holds the whole dial's dial characters
    // and code the whole dial as heard.
    bool split = false;
};

// A dial as a modem's dial string writes it, a comma a pause:
// "0312345678,,,161718##". The dial modifiers T and P right after the
// pauses are no digits of the page.
Dial SplitDialString(std::string_view dial);

// One tone heard, from its first to its last sample.
struct HeardTone {
    char digit;
    std::size_t start;
    std::size_t end;
};

// A silence between two tones this long or longer is a pause of the dial
// (a modem's comma is a second or more; the gap between two tones of a
// number at most a quarter of a second).
inline constexpr std::size_t kPauseSamples = 8000 / 2;

// The tones of a recording of a dial, split at the first silence of at
// least pauseSamples.
Dial SplitTones(const std::vector<HeardTone>& tones, std::size_t pauseSamples = kPauseSamples);
