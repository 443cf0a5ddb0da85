#include "MessageBoxRecorder.h"

MessageBoxRecorder::MessageBoxRecorder()
    : m_previous(SetMessageBoxService(this))
{
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    SetMessageBoxService(m_previous);
}

int MessageBoxRecorder::Show(HWND, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    m_messages.push_back({lpszText ? lpszText : "", lpszCaption ? lpszCaption : "", nType});
    if (m_onNext) {
        auto action = std::move(m_onNext);
        m_onNext = nullptr;
        action();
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
