// The pages of one call to a pager: the digits that the call's RFC 4733
// events and its in-band audio give, merged; a page goes out as soon as
// its end code is heard, and what is left at the hang-up goes out as a
// page cut short. A call to a number that only begins with a pager's
// number is a dial without a pause: it is shown as such at the hang-up.
#pragma once

#include "DigitMerger.h"
#include "DtmfListener.h"
#include "Page.h"
#include "PagerBook.h"

#include <cstdint>
#include <functional>
#include <string>

class CallDigits {
public:
    using PageHandler = std::function<void(Page)>;
    using NoteHandler = std::function<void(const std::string&)>;

    // number is what the call is to (dial characters), pager the pager it
    // names; split is false for a dial without a pause, whose number only
    // begins with the pager's.
    CallDigits(const Pager& pager, bool split, std::string number, PageHandler onPage, NoteHandler onNote);

    // An event of a digit that started at sample at of the call.
    void OnEvent(char digit, std::int64_t at);
    // Audio from sample at of the call; a gap since the last audio is
    // heard as silence.
    void OnAudio(std::int64_t at, const std::int16_t* samples, std::size_t count);
    // The call has ended.
    void End();

    const DigitMerger& Merger() const { return m_merger; }

private:
    void OnTone(const HeardTone& tone);
    void Take(DigitMerger::Path path, char digit, std::int64_t at);
    void CheckPage();
    void Send(const std::string& code);

    // The longest silence heard in for a gap in the audio (100 ms, enough
    // to end a tone); a longer gap is heard as this much, the clock moving
    // on, so that a packet's work stays bounded whatever its timestamp.
    static constexpr std::int64_t kMaxGap = 800;
    // The longest gap filled in as the audio before it (three packets).
    static constexpr std::int64_t kFillIn = 480;
    // Two tones of one digit closer than this (30 ms) are one tone broken
    // by lost audio.
    static constexpr std::size_t kToneBreak = 240;

    Pager m_pager;
    bool m_split;
    std::string m_number;
    PageHandler m_onPage;
    NoteHandler m_onNote;
    DigitMerger m_merger;
    DtmfListener m_listener;
    std::int64_t m_audioNext = -1;  // the call's sample that audio continues at
    std::int64_t m_audioShift = 0;  // call sample minus the listener's position
    HeardTone m_lastTone{0, 0, 0};
    bool m_sentAny = false;
    bool m_ended = false;
};
