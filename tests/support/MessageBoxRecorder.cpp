/*
 * Stands in for the message box service from construction to destruction, keeping each box's text
 * and answering IDOK at once. A queued action runs inside Show, so a test can act while the box
 * counts as open.
 */
#include "MessageBoxRecorder.h"

#include "Sjis.h"

MessageBoxRecorder::MessageBoxRecorder()
    : m_previous(SetMessageBoxService(this))
{
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    SetMessageBoxService(m_previous);
}

void MessageBoxRecorder::OnNextBox(std::function<void()> action)
{
    m_actions.clear();
    m_actions.push_back(std::move(action));
}

int MessageBoxRecorder::Show(HWND, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    // Recorded before the action runs and before m_open rises, so an outer box has nesting 0 and
    // precedes the boxes opened inside it.
    m_messages.push_back({lpszText ? lpszText : "", lpszCaption ? lpszCaption : "", nType, m_open});
    if (!m_actions.empty()) {
        // The action leaves the queue before it runs, so that a box it
        // opens takes the next one.
        auto action = std::move(m_actions.front());
        m_actions.pop_front();
        // An empty action uses up its box and does nothing.
        if (action) {
            ++m_open;
            action();
            --m_open;
        }
    }
    return IDOK;
}

std::vector<std::string> MessageBoxRecorder::Texts() const
{
    std::vector<std::string> texts;
    for (const auto& message : m_messages)
        texts.push_back(message.text);
    return texts;
}

std::vector<std::string> MessageBoxRecorder::Utf8Texts() const
{
    std::vector<std::string> texts;
    for (const auto& message : m_messages)
        texts.push_back(SjisToUtf8(message.text));
    return texts;
}
