// The log of the virtual modem: one line per event, the milliseconds since
// the start first, written and flushed at once so that a reader (a test, a
// person with tail -f) sees every line as soon as it happened.
//
//   <ms> RX "<command line, escaped, with its carriage return (or the
//            modem's line end S3, when that is another character)>"
//   <ms> TX "<answer, escaped>"
//   <ms> DIAL "<what the interpreter dials>"
//   <ms> TONE "<digits dialled by tone>" | PULSE "<digits>" | PAUSE <n>
//   <ms> DIALLED                  the last digit of the dial is dialled
//   <ms> ABORT "<character>"      a character aborted the dial or the wait
//                                 for a carrier
//   <ms> HANGUP | OFFHOOK | NOTE "<text>"
//
// DIAL and its TONE, PULSE and PAUSE parts are logged when the dial
// starts; DIALLED, or ABORT, when the line shows it.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

class CommandLog {
public:
    // Logs to path, or to standard output when path is empty. Gives false
    // (with errno) when the file cannot be opened.
    bool Open(const std::string& path);
    ~CommandLog();

    // An event with an escaped byte string as its argument.
    void Bytes(const char* event, const std::string& bytes);
    // An event with a plain argument (or none).
    void Event(const char* event, const std::string& argument = {});

private:
    long long ElapsedMs() const;

    std::FILE* m_file = nullptr;
    bool m_owned = false;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};
