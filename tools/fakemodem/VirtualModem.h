// The modem itself: the bytes from the program are split into command lines
// at each carriage return and logged, and spandsp's V.250 AT interpreter
// runs them and answers. What it dials is logged part by part and, when a
// WAV file is given, its tones are written there.
#pragma once

#include "CommandLog.h"
#include "DtmfWav.h"
#include "PtyLink.h"

#include <cstddef>
#include <string>

struct at_state_s;

class VirtualModem {
public:
    // Answers go to the link's master unless quiet, and only while a
    // program has the port open; a closed port hears nothing.
    VirtualModem(CommandLog& log, const PtyLink& link, bool quiet, DtmfWav& wav);
    ~VirtualModem();
    VirtualModem(const VirtualModem&) = delete;
    VirtualModem& operator=(const VirtualModem&) = delete;

    void Receive(const char* data, std::size_t length);
    // Logs what arrived after the last carriage return, at the end.
    void Finish();

private:
    static int OnTransmit(at_state_s* s, void* user, const std::uint8_t* buf, std::size_t len);
    static int OnModemControl(at_state_s* s, void* user, int op, const char* num);

    void RunLine(const std::string& line);
    void RefuseOverlongLine();
    void LogDial(const char* num);
    void Send(const std::uint8_t* data, std::size_t length);
    // Logs the answer to the line just run, as one event.
    void LogAnswer();

    CommandLog& m_log;
    const PtyLink& m_link;
    bool m_quiet;
    DtmfWav& m_wav;
    at_state_s* m_at = nullptr;
    std::string m_line;
    std::string m_answer;
    bool m_overlong = false;
    // The dial mode and the dial string of the line being run, to tell the
    // tone parts from the pulse parts of a dial.
    bool m_pulseBeforeLine = false;
    std::string m_dialString;
    bool m_offHook = false;
    bool m_dropping = false;
};
