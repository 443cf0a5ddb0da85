// The core reports its failures through the message-box seam. In the
// daemon no box is shown: a message goes to the reply or the queue row of
// the thread that caused it, or, when that thread collects none, to
// standard error. Each thread collects its own messages, so the listener
// and the worker never see each other's.
#pragma once

#include <string>

// A message of the core as one line of UTF-8: line breaks become blanks,
// those at its end are dropped.
std::string MessageLine(const char* sjis);

// Installs the daemon's message-box service (once, at start).
void InstallMessageCapture();

// Collects the messages shown on this thread while it lives.
class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    // The messages so far, UTF-8, joined by "; ", line breaks as blanks.
    std::string Text() const;
};
