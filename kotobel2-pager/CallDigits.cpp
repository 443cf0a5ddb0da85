/*
 * Turns the events and audio of one call into pages. Both paths meet in Take: events come straight
 * in, audio by way of the listener, whose tones OnTone places on the call's clock. The merger
 * keeps the digits of the whole call, and those past its consumed mark are the page in progress;
 * CheckPage sends them and moves the mark. End flushes the rest, and input after it is ignored.
 */
#include "CallDigits.h"

// The listener's callback holds this, so the object must stay where it is; the listener, which
// cannot be copied, sees to that.
CallDigits::CallDigits(const Pager& pager, bool split, std::string number, PageHandler onPage,
                       NoteHandler onNote)
    : m_pager(pager), m_split(split), m_number(std::move(number)), m_onPage(std::move(onPage)), m_onNote(std::move(onNote)),
      m_listener([this](const HeardTone& tone) { OnTone(tone); })
{
}

void CallDigits::OnTone(const HeardTone& tone)
{
    // A tone that lost audio in its middle is heard as two of the same
    // digit with a short break; tones of a dial are 50 ms apart or more.
    bool broken = m_lastTone.digit == tone.digit && tone.start < m_lastTone.end + kToneBreak;
    // Kept for a broken piece as well, so that a tone in three pieces still counts once: each
    // piece is measured against the one before it.
    m_lastTone = tone;
    if (!broken)
        Take(DigitMerger::Path::Audio, tone.digit, static_cast<std::int64_t>(tone.start) + m_audioShift);
}

void CallDigits::OnEvent(char digit, std::int64_t at)
{
    Take(DigitMerger::Path::Event, digit, at);
}

void CallDigits::OnAudio(std::int64_t at, const std::int16_t* samples, std::size_t count)
{
    if (m_ended)
        return;
    // The listener counts from 0, the call from its own clock. With first audio at 1600, a tone at
    // listener position 400 started at 2000 of the call.
    if (m_audioNext < 0) {
        m_audioNext = at;
        m_audioShift = at;
    }
    // Dropped whole, even if its end lies past m_audioNext, as the listener only moves forward.
    if (at < m_audioNext)
        return; // late or repeated audio
    if (at > m_audioNext) {
        std::int64_t gap = at - m_audioNext;
        if (gap > kMaxGap) {
            m_audioShift += gap - kMaxGap;
            gap = kMaxGap;
        }
        // A few packets lost: the receiver carries on as if they had held
        // what was heard before them; a longer gap is silence.
        if (gap <= kFillIn)
            m_listener.FillIn(static_cast<std::size_t>(gap));
        else
            m_listener.FeedSilence(static_cast<std::size_t>(gap));
    }
    m_listener.Feed(samples, count);
    m_audioNext = at + static_cast<std::int64_t>(count);
}

void CallDigits::Take(DigitMerger::Path path, char digit, std::int64_t at)
{
    if (m_ended)
        return;
    std::string note;
    m_merger.Take(path, digit, at, note);
    if (!note.empty())
        m_onNote(note);
    // Checked even when no digit was added: an event may have corrected a digit that the audio
    // gave, and that can complete the code.
    CheckPage();
}

void CallDigits::CheckPage()
{
    if (!m_split)
        return;
    // Digits gives one character for each digit held, so the consumed count is also the offset:
    // with 12 digits and 8 consumed, the last 4 are pending.
    std::string pending = m_merger.Digits().substr(m_merger.Consumed());
    if (pending.empty())
        return;
    PagerDecoding decoding = DecodePagerCode(m_pager.coding, pending, m_pager.endCode);
    bool damaged = StateOf(decoding) == PageState::Damaged;
    // A damaged code is held until its last digits are the end code, so that the digits after it
    // start a new page. With an empty end code this never applies, and the code waits for End.
    bool ended = pending.size() >= m_pager.endCode.size() && !m_pager.endCode.empty()
                 && pending.compare(pending.size() - m_pager.endCode.size(), std::string::npos, m_pager.endCode) == 0;
    if (decoding.status == DecodeStatus::Complete || (damaged && ended)) {
        m_merger.Consume(m_merger.Count());
        Send(pending);
    }
}

// The book holds this pager alone and there is no fallback, so the page cannot be given to another
// pager.
void CallDigits::Send(const std::string& code)
{
    Dial dial;
    dial.number = m_number;
    dial.code = code;
    dial.split = true;
    PagerBook book;
    std::string error;
    book.Add(m_pager, error);
    Page page = MakePage(book, dial, nullptr);
    page.source = "sip";
    m_sentAny = true;
    m_onPage(std::move(page));
}

void CallDigits::End()
{
    if (m_ended)
        return;
    // Must come before m_ended is set: it may deliver a last tone, which Take would otherwise
    // refuse.
    m_listener.Finish();
    m_ended = true;
    if (!m_split) {
        Page page;
        page.pager = m_pager;
        page.time = std::chrono::system_clock::now();
        page.number = m_number;
        page.code = m_number + m_merger.Digits();
        page.state = PageState::Unsplit;
        page.source = "sip";
        m_onPage(std::move(page));
        return;
    }
    std::string pending = m_merger.Digits().substr(m_merger.Consumed());
    // A call without a digit still gives one page, with an empty code; one whose pages have all
    // gone out gives no more.
    if (!pending.empty() || !m_sentAny)
        Send(pending);
}
