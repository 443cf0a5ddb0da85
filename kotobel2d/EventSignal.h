// A descriptor that a helper thread makes readable to wake the event loop
// (an eventfd): the loop polls Fd() and calls Clear() before it takes what
// the thread left for it.
#pragma once

class EventSignal {
public:
    EventSignal();
    ~EventSignal();
    EventSignal(const EventSignal&) = delete;
    EventSignal& operator=(const EventSignal&) = delete;

    int Fd() const { return m_fd; }
    void Raise();
    void Clear();

private:
    int m_fd = -1;
};
