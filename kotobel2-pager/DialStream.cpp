/*
 * Gathers live tones and splits the whole list anew at each one, since a later tone can change how
 * the earlier groups read. Whatever ends the wait, Send gives out all the dials held and empties
 * the list, so no tone is used twice.
 */
#include "DialStream.h"

DialStream::DialStream(const PagerBook& book, const Pager* fallback, PageHandler onPage)
    : m_book(book), m_fallback(fallback), m_onPage(std::move(onPage))
{
}

void DialStream::OnTone(const HeardTone& tone)
{
    m_tones.push_back(tone);
    std::vector<Dial> dials = SplitRecording(m_tones, m_book, m_fallback);
    if (dials.empty() || !dials.back().split)
        return;
    PageState state = MakePage(m_book, dials.back(), m_fallback).state;
    // Other states wait, as further tones may still complete the code.
    if (state == PageState::Complete || state == PageState::Doubtful)
        Send();
}

void DialStream::OnPosition(std::size_t position)
{
    // A last tone that ended at 20000 is sent once the position reaches 100000.
    if (!m_tones.empty() && position >= m_tones.back().end + kQuietSamples)
        Send();
}

void DialStream::Finish()
{
    if (!m_tones.empty())
        Send();
}

void DialStream::Send()
{
    for (const Dial& dial : SplitRecording(m_tones, m_book, m_fallback)) {
        Page page = MakePage(m_book, dial, m_fallback);
        page.source = "audio";
        m_onPage(std::move(page));
    }
    m_tones.clear();
}
