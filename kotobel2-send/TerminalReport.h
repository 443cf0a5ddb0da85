// What kotobel2-send says on standard error: every message box of the
// core as one line "kotobel2-send: TEXT" in UTF-8, answered at once; the
// progress of a send, one line a step with the time of day; and, when
// standard error is a terminal, a countdown to the hang-up rewritten in
// place.
#pragma once

#include "MessageBox.h"
#include "SendRun.h"

#include <cstdio>
#include <string>

class TerminalReport final : public IMessageBoxService, public ISendListener {
public:
    // bProgress false: messages only (--quiet). The countdown is shown only
    // when stream is a terminal.
    TerminalReport(std::FILE* stream, bool bProgress);

    // "kotobel2-send: TEXT" for a message of the command itself (UTF-8).
    void Error(const std::string& text);
    void Progress(const std::string& text);

    // A message of the core (Shift-JIS, as a box would show it) on one
    // line, with detail (when not empty) after it: the encoder's message
    // followed by what the command itself can tell about the refusal.
    void Message(LPCSTR lpszText, const std::string& detail);

    int Show(HWND hWndOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) override;

    void OnPortBusy(std::int64_t nMs) override;
    void OnInitialised(std::int64_t nMs) override;
    void OnDialled(std::int64_t nMs, const char* szCommand, std::size_t nLength) override;
    void OnCountdown(std::int64_t nRemainingMs) override;
    void OnHungUp(std::int64_t nMs, std::int64_t nDialledAtMs) override;

private:
    void Line(const std::string& text);
    void ClearCountdown();

    std::FILE* m_stream;
    bool m_bProgress;
    bool m_bTerminal;
    bool m_bCountdownShown = false;
    bool m_bBusyTold = false;
};
