#include "DigitMerger.h"

#include <cstdlib>

bool DigitMerger::Take(Path path, char digit, std::int64_t at, std::string& note)
{
    note.clear();
    const bool event = path == Path::Event;
    // The nearest digit not yet heard on this path, close enough in time;
    // a digit of a page already shown counts too, so that the other path's
    // late report of it is known for what it is.
    Heard* match = nullptr;
    for (std::size_t i = 0; i < m_digits.size(); ++i) {
        Heard& heard = m_digits[i];
        bool free = event ? !heard.event : !heard.audio;
        if (free && std::llabs(heard.at - at) <= kSameDigit
            && (!match || std::llabs(heard.at - at) < std::llabs(match->at - at)))
            match = &heard;
    }
    const bool shown = match && static_cast<std::size_t>(match - m_digits.data()) < m_consumed;
    if (!match && m_consumed > 0 && at <= m_digits[m_consumed - 1].at) {
        // A report from before the last digit of a page already shown: the
        // page is out and stays as it was.
        return false;
    }
    if (match) {
        if (match->digit != digit && shown) {
            note = "at " + std::to_string(at * 1000 / 8000) + " ms the " + (event ? "event" : "audio") + " says "
                   + digit + " of a page already shown as " + match->digit;
        } else if (match->digit != digit) {
            char eventDigit = event ? digit : match->digit;
            char audioDigit = event ? match->digit : digit;
            note = "at " + std::to_string(at * 1000 / 8000) + " ms the event says " + eventDigit + ", the audio "
                   + audioDigit + "; the event's digit is kept";
            match->digit = eventDigit;
        }
        (event ? match->event : match->audio) = true;
        return true;
    }
    if (m_digits.size() >= kMaxDigits)
        return false;
    std::size_t place = m_digits.size();
    while (place > m_consumed && m_digits[place - 1].at > at)
        --place;
    m_digits.insert(m_digits.begin() + static_cast<std::ptrdiff_t>(place), Heard{digit, at, event, !event});
    return true;
}

std::string DigitMerger::Digits() const
{
    std::string digits;
    for (const Heard& heard : m_digits)
        digits += heard.digit;
    return digits;
}

void DigitMerger::Consume(std::size_t count)
{
    if (count > m_digits.size())
        count = m_digits.size();
    if (count > m_consumed)
        m_consumed = count;
}

std::size_t DigitMerger::OnlyFrom(Path path) const
{
    std::size_t count = 0;
    for (const Heard& heard : m_digits) {
        if (path == Path::Event ? heard.event && !heard.audio : heard.audio && !heard.event)
            ++count;
    }
    return count;
}
