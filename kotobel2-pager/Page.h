// A page as the pager shows it: when it came, to which pager, the code
// heard and what the code reads.
#pragma once

#include "Dial.h"
#include "PagerBook.h"
#include "PagerDecoder.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

enum class PageState {
    Complete,     // the whole code with its end code
    Doubtful,     // complete, but it reads as a page that lost a digit often
                  // does (a Tokyo Telemessage mode prefix that starts no
                  // table part), though a text could give it
    CutShort,     // the call ended before the end code
    Damaged,      // the code holds something no text gives, or more units
                  // than the carrier takes
    Unsplit,      // a dial without a pause: number and page are one
    UnknownPager, // the number is none of the pagers'
};

struct Page {
    std::uint64_t id = 0; // given by the page log, from 1
    std::chrono::system_clock::time_point time;
    std::optional<Pager> pager;
    std::string number; // the number dialled
    std::string code;   // the digits after the pauses
    PageState state = PageState::Complete;
    PagerDecoding decoding;
    std::string source; // "sip", "wav" or "digits"
};

// The page of a dial: decoded with the coding of the pager that its number
// names, or of fallback (the pager of --carrier) when none does. A dial
// without a pause is decoded whole with fallback when it names no pager.
Page MakePage(const PagerBook& book, const Dial& dial, const Pager* fallback);

// The state that a decoding's end gives.
PageState StateOf(const PagerDecoding& decoding);
