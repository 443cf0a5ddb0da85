// The events that a line's threads report to the modem: a queue under a
// mutex, and an eventfd that becomes readable while events wait, for the
// modem's poll loop.
#pragma once

#include "line/Line.h"

#include <mutex>
#include <string>
#include <vector>

class LineEventQueue {
public:
    LineEventQueue();
    ~LineEventQueue();
    LineEventQueue(const LineEventQueue&) = delete;
    LineEventQueue& operator=(const LineEventQueue&) = delete;

    // -1 when the eventfd could not be made.
    int Fd() const { return m_fd; }

    // From any thread.
    void Post(LineEvent::Kind kind, const std::string& name, const std::string& argument = {});
    // From the modem's thread: the waiting events, oldest first.
    std::vector<LineEvent> Take();

private:
    int m_fd = -1;
    std::mutex m_mutex;
    std::vector<LineEvent> m_events;
};
