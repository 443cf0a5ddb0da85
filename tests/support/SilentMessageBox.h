// Test support: a message-box service that shows nothing and only keeps
// count, for code that runs where no one could answer a box: fuzz targets,
// benchmarks, child processes of tests. Header-only, so that programs that
// do not link the test library can use it too.
#pragma once

#include "MessageBox.h"

#include <string>

class SilentMessageBox final : public IMessageBoxService {
public:
    int Show(HWND, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) override
    {
        ++m_shown;
        m_complete = m_complete && lpszText != nullptr && lpszCaption != nullptr;
        m_lastText = lpszText != nullptr ? lpszText : "";
        m_lastType = nType;
        return IDOK;
    }

    // The boxes shown so far.
    int Shown() const { return m_shown; }
    // False once a box was shown without a text or a caption.
    bool Complete() const { return m_complete; }
    // The text (Shift-JIS) and the type of the last box shown.
    const std::string& LastText() const { return m_lastText; }
    UINT LastType() const { return m_lastType; }

private:
    int m_shown = 0;
    bool m_complete = true;
    std::string m_lastText;
    UINT m_lastType = 0;
};
