#include "DigitMerger.h"

#include <cstdlib>

bool DigitMerger::Take(Path path, char digit, std::int64_t at, std::string& note)
{
    note.clear();
    const bool event = path == Path::Event;
    if (m_consumed > 0 && at <= m_digits[m_consumed - 1].at + kSameDigit / 2) {
        // A late report of a digit of the page already shown, or of one
        // heard again: the page is out and stays as it was.
        return false;
    }
    // The nearest digit not yet heard on this path, close enough in time.
    Heard* match = nullptr;
    for (std::size_t i = m_consumed; i < m_digits.size(); ++i) {
        Heard& heard = m_digits[i];
        bool free = event ? !heard.event : !heard.audio;
        if (free && std::llabs(heard.at - at) <= kSameDigit
            && (!match || std::llabs(heard.at - at) < std::llabs(match->at - at)))
            match = &heard;
    }
    if (match) {
        if (match->digit != digit) {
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
