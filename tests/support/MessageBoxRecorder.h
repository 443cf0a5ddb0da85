// Test support: records every message box the system shows, in order,
// instead of showing it. While installed it replaces the real service; the
// destructor puts the previous one back.
#pragma once

#include "MessageBox.h"

#include <functional>
#include <string>
#include <vector>

struct RecordedMessage {
    std::string text;    // Shift-JIS, as the system passed it
    std::string caption; // Shift-JIS
    UINT type;

    UINT Icon() const { return type & MB_ICONMASK; }
};

class MessageBoxRecorder final : public IMessageBoxService {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder() override;
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    int Show(HWND hWndOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) override;

    const std::vector<RecordedMessage>& Messages() const { return m_messages; }
    // The texts alone, in order.
    std::vector<std::string> Texts() const;
    void Clear() { m_messages.clear(); }

    // Runs while the next box is "open", before it returns IDOK; the action
    // is used once. Lets a test do things while a box waits.
    void OnNextBox(std::function<void()> action) { m_onNext = std::move(action); }

private:
    IMessageBoxService* m_previous;
    std::vector<RecordedMessage> m_messages;
    std::function<void()> m_onNext;
};
