// Test support: records every message box the system shows, in order,
// instead of showing it. While installed it replaces the real service; the
// destructor puts the previous one back.
#pragma once

#include "MessageBox.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

struct RecordedMessage {
    std::string text;    // Shift-JIS, as the system passed it
    std::string caption; // Shift-JIS
    UINT type;
    // How many boxes were already open when this one opened: 1 for a box
    // shown from the action of another box.
    int nesting = 0;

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
    // The texts alone, in order, in UTF-8 for readable expectations.
    std::vector<std::string> Utf8Texts() const;
    void Clear() { m_messages.clear(); }

    // Runs while the next box is "open", before it returns IDOK; the action
    // is used once. Lets a test do things while a box waits. Replaces every
    // action still waiting for a box.
    void OnNextBox(std::function<void()> action);

    // Adds an action for the box after those already waiting: one action a
    // box, in the order the boxes open. A box opened from inside an action
    // takes the next action in the queue.
    void ThenOnBox(std::function<void()> action) { m_actions.push_back(std::move(action)); }

    // Actions still waiting for their box.
    std::size_t PendingActions() const { return m_actions.size(); }

    // Boxes "open" right now (inside their action).
    int OpenBoxes() const { return m_open; }

private:
    IMessageBoxService* m_previous;
    std::vector<RecordedMessage> m_messages;
    std::deque<std::function<void()>> m_actions;
    int m_open = 0;
};
