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

class PagerBook;
struct Pager;

// The dials of a recording, which may hold several one after another (the
// software modem's page.wav holds every dial since it started). The tones
// fall into groups at the silences of at least pauseSamples; a group that
// is a pager's number, or any group when the next is no pager's number,
// is followed by its page in the next group. A group that only begins with
// a pager's number is a dial without a pause. A page that runs on after its
// pager's end code into a pager's number, with no silence between, is two
// dials. With fallback (the pager of a page to no known number), a group
// that is no pager's number and is a whole code of fallback's coding is a
// page of its own, as a recording of a call's audio after the answer holds.
std::vector<Dial> SplitRecording(const std::vector<HeardTone>& tones, const PagerBook& book,
                                 const Pager* fallback = nullptr, std::size_t pauseSamples = kPauseSamples);
