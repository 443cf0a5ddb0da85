// The digits of a call as two paths hear them: the RFC 4733 events and the
// DTMF receiver on the call's audio. Each path gives a digit with when it
// started, in samples on the call's RTP clock. A digit that both heard at
// about the same time counts once; one that only one path heard (an event
// packet lost on the network, a tone drowned in lost audio) still counts;
// when the two heard different digits at the same time, the event wins
// (it is the sender's own word, the tone a measure of it) and the
// disagreement is told.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class DigitMerger {
public:
    // Two reports this close (50 ms) are of the same digit: the tones of a
    // dial start at least 100 ms apart.
    static constexpr std::int64_t kSameDigit = 400;
    // The most digits one call may give; later ones are dropped.
    static constexpr std::size_t kMaxDigits = 1024;

    enum class Path { Event, Audio };

    // Takes a digit heard at sample at; gives the disagreement, if any, in
    // note (else leaves it empty). False when the digit was dropped: the
    // call has too many, or it lies before digits already taken away.
    bool Take(Path path, char digit, std::int64_t at, std::string& note);

    // The digits so far, in the order they were dialled.
    std::string Digits() const;
    std::size_t Count() const { return m_digits.size(); }

    // The first count digits have gone into a page: no digit heard before
    // the last of them is taken from now on.
    void Consume(std::size_t count);
    std::size_t Consumed() const { return m_consumed; }

    // How many digits each path alone heard, for the log.
    std::size_t OnlyFrom(Path path) const;

private:
    struct Heard {
        char digit;
        std::int64_t at;
        bool event;
        bool audio;
    };
    std::vector<Heard> m_digits; // by time
    std::size_t m_consumed = 0;
};
