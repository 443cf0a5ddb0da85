// Hears DTMF tones in 8000 Hz linear audio with spandsp's DTMF receiver,
// and tells each tone with where it starts and ends in the audio, counted
// in samples from the first one fed.
#pragma once

#include "Dial.h"

#include <cstddef>
#include <cstdint>
#include <functional>

struct dtmf_rx_state_s;

class DtmfListener {
public:
    // Called at the end of every tone heard.
    using ToneHandler = std::function<void(const HeardTone&)>;

    explicit DtmfListener(ToneHandler onTone);
    ~DtmfListener();
    DtmfListener(const DtmfListener&) = delete;
    DtmfListener& operator=(const DtmfListener&) = delete;

    void Feed(const std::int16_t* samples, std::size_t count);
    // Feeds count samples of silence.
    void FeedSilence(std::size_t count);
    // Lets count samples of lost audio pass as if they went on as before,
    // with spandsp's fill-in for missing audio.
    void FillIn(std::size_t count);
    // Ends a tone still sounding when the audio ends.
    void Finish();

    std::size_t Position() const { return m_position; }

private:
    static void OnReport(void* self, int code, int level, int delay);

    ToneHandler m_onTone;
    dtmf_rx_state_s* m_rx = nullptr;
    std::size_t m_position = 0; // samples fed so far
    std::size_t m_blockEnd = 0; // the end of the block being fed
    char m_digit = 0;           // the tone sounding, or 0
    std::size_t m_start = 0;
};
