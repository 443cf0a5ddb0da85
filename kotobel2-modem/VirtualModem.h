// The modem itself: the bytes from the program are logged as command lines
// and handed to spandsp's V.250 AT interpreter, which runs them and
// answers. The modem answers like a Hayes modem where the interpreter does
// not: it keeps S11 itself, sets the Hayes defaults of S6, S7, S8 and S11
// at every reset, and answers ERROR to a command that it does not know.
//
// A dial takes the time that it takes on a line: the wait for the dial
// tone (S6), each tone and the silence after it (S11), each comma (S8),
// each pulse digit; then the wait for a carrier (S7), which never comes,
// and NO CARRIER. A dial ended by ";" answers OK when the last digit is
// dialled. A character that arrives meanwhile aborts the call, as on a
// Hayes modem. What the modem dials is logged, and when a WAV file is
// given, its tones and pauses are written there as they are dialled (on a
// line that places calls, the audio that the line sent after the answer).
//
// The line decides what a dial becomes beyond the log: the modem tells a
// sound card line each dial as it starts; a line that places calls (SIP)
// takes the number and the digits after it, and the modem answers the
// line's events as a Hayes modem would: BUSY, NO ANSWER after S7 seconds,
// NO CARRIER when the call ends, ERROR when the line cannot dial.
#pragma once

#include "CommandLine.h"
#include "CommandLog.h"
#include "DialPlan.h"
#include "tones/DtmfWav.h"
#include "line/Line.h"
#include "PtyLink.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

struct at_state_s;

class VirtualModem {
public:
    using Clock = std::chrono::steady_clock;

    // Answers go to the link's master unless quiet, and only while a
    // program has the port open; a closed port hears nothing. Every time
    // of the modem is multiplied by timeScale.
    VirtualModem(CommandLog& log, const PtyLink& link, bool quiet, DtmfWav& wav, Line& line,
                 double timeScale = 1.0);
    ~VirtualModem();
    VirtualModem(const VirtualModem&) = delete;
    VirtualModem& operator=(const VirtualModem&) = delete;

    void Receive(const char* data, std::size_t length);
    // Takes the steps of a dial that are due by now.
    void Tick(Clock::time_point now);
    // How long the modem may wait for input before its next step is due,
    // at most limit.
    Clock::duration TimeToNextStep(Clock::time_point now, Clock::duration limit) const;
    // Logs what arrived after the last line end, at the end.
    void Finish();
    // Takes the events that the line reports.
    void TakeLineEvents();
    // The program closed the port: as with DTR dropped, a call ends.
    void PortClosed();

private:
    // Calling: a line that places calls waits for the answer (S7 at most);
    // Sending: the line sends the digits after the answer.
    enum class Phase { Idle, Dialling, Calling, Sending, WaitingForCarrier };

    static int OnTransmit(at_state_s* s, void* user, const std::uint8_t* buf, std::size_t len);
    static int OnModemControl(at_state_s* s, void* user, int op, const char* num);

    bool EndsCommandLine(char ch) const;
    void EndLine();
    void Feed(const std::string& bytes);
    void RunCommandLine(char terminator);
    void RefuseDial(char terminator, std::size_t dialLength);
    void RefuseOverlongLine();
    void HideFromInterpreter(const CommandLine& commands);
    void SettleRegisters();
    void AnswerModemQueries(std::string& answer, const std::string& ok);
    std::string ResultCode(int code);

    void StartDial(const char* num);
    void BeginStep(Clock::time_point at);
    void RefuseDialNow(const std::string& reason);
    void PlaceCall(const std::vector<DialPart>& parts, const DialTiming& timing, Clock::time_point now);
    void TakeLineEvent(const LineEvent& event);
    void EndDialling();
    void WriteCallAudio(bool whole);
    void EndCall(int resultCode);
    void TakeWhileDialling(char ch, Clock::time_point now);
    void GoOnHook();
    Clock::duration Scaled(int ms) const;

    void Send(const std::uint8_t* data, std::size_t length);
    void SendText(const std::string& text);
    // Logs the answer to the line just run, as one event.
    void LogAnswer();

    CommandLog& m_log;
    const PtyLink& m_link;
    bool m_quiet;
    DtmfWav& m_wav;
    Line& m_dialLine;
    double m_timeScale;
    at_state_s* m_at = nullptr;

    // The bytes of the current line as received, for the log, and those of
    // them that the interpreter is to see.
    std::string m_line;
    std::string m_pending;
    bool m_overlong = false;

    // The command line being run, as the interpreter holds it.
    std::string m_lineText;
    CommandLine m_lineCommands;
    bool m_pulseBeforeLine = false;
    int m_toneDurationBeforeLine = 0;
    bool m_settled = true;
    // Where the interpreter's output goes while a line runs, to be mended
    // before it is sent.
    std::string* m_capture = nullptr;

    Phase m_phase = Phase::Idle;
    std::vector<DialStep> m_steps;
    std::size_t m_step = 0;
    Clock::time_point m_stepEnd;
    Clock::time_point m_ignoreUntil;
    bool m_ignoredNoted = false;
    bool m_commandDial = false;
    // The line holds the call until the account has registered.
    bool m_callQueued = false;
    // The far end of the call has given a provisional response (it rang).
    bool m_callResponded = false;
    // What the line sends once the far end has answered, and when it did.
    std::vector<DialStep> m_callSteps;
    Clock::time_point m_answeredAt;

    std::string m_answer;
    bool m_offHook = false;
    bool m_dropping = false;
};
