/*
 * Replaces the message box with text, kept per thread while a MessageCapture lives there and
 * logged otherwise. InstallMessageCapture has to run before the core's messages arrive here.
 */
#include "MessageCapture.h"

#include "Log.h"
#include "MessageBox.h"
#include "Sjis.h"

#include <string>

namespace {

thread_local int t_depth = 0;
thread_local std::string t_text;

std::string OneLine(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

class CaptureService final : public IMessageBoxService {
public:
    int Show(HWND, LPCSTR lpszText, LPCSTR, UINT) override
    {
        std::string text = MessageLine(lpszText);
        if (t_depth == 0) {
            LogLine(text);
        } else {
            if (!t_text.empty())
                t_text += "; ";
            t_text += text;
        }
        // The caller is told that OK was pressed, whichever buttons it asked for.
        return IDOK;
    }
};

CaptureService g_service;

} // namespace

std::string MessageLine(const char* sjis)
{
    return OneLine(SjisToUtf8(sjis ? sjis : ""));
}

void InstallMessageCapture()
{
    SetMessageBoxService(&g_service);
}

MessageCapture::MessageCapture()
{
    // Only the outermost capture clears the text; a nested one adds to the same text, and its
    // Text() includes what came before it.
    if (t_depth++ == 0)
        t_text.clear();
}

MessageCapture::~MessageCapture()
{
    --t_depth;
}

std::string MessageCapture::Text() const
{
    return t_text;
}
