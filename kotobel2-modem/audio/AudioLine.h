// The sound card line: each dial is played through an ALSA device in real
// time, as the modem times it: the silence of the wait for the dial tone,
// each tone and the silence after it, each comma's pause. A telephone held
// to the speaker, or a line interface on the sound card, dials it. Pulse
// digits cannot be sounded, so a dial that has any is refused.
//
// The device is opened for each dial and closed after it, so that the modem
// holds the sound card only while it dials; playback runs in a thread of
// its own, so that the modem goes on answering meanwhile; a device that
// fails during a dial is reported to the modem's log as a line event.
#pragma once

#include "line/Line.h"
#include "line/LineEventQueue.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

class AudioLine : public Line {
public:
    explicit AudioLine(std::string device) : m_device(std::move(device)) {}
    ~AudioLine() override;

    // Opens the device once to see that it plays; false with the reason.
    bool Check(std::string& error) const;

    std::string CannotDial(const std::vector<DialPart>& parts) const override;
    void Sound(const std::vector<DialStep>& steps) override;
    void Silence() override;
    int EventFd() const override { return m_events.Fd(); }
    std::vector<LineEvent> TakeEvents() override { return m_events.Take(); }

private:
    void Play(std::vector<std::int16_t> samples);

    std::string m_device;
    LineEventQueue m_events;
    std::thread m_player;
    std::atomic<bool> m_stop{false};
};
