/*
 * Sends each message to the service installed on the calling thread. ShowSystemMessage picks the
 * flags and goes through MessageBox, which hands over to g_service; a thread that has installed
 * nothing uses the shared standard-error box.
 */
#include "MessageBox.h"

#include "Sjis.h"
#include "platform_texts.h"

#include <cstdio>
#include <string>

namespace {

class StderrMessageBox final : public IMessageBoxService {
public:
    int Show(HWND, LPCSTR lpszText, LPCSTR lpszCaption, UINT) override
    {
        // A std::string must not be built from a null pointer, so null becomes empty text.
        std::string caption = SjisToUtf8(lpszCaption ? lpszCaption : "");
        std::string text = SjisToUtf8(lpszText ? lpszText : "");
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        std::fflush(stderr);
        // Nobody can press a button here, so the answer is fixed.
        return IDOK;
    }
};

StderrMessageBox g_stderrBox;
thread_local IMessageBoxService* g_service = &g_stderrBox;

} // namespace

IMessageBoxService* SetMessageBoxService(IMessageBoxService* pService)
{
    IMessageBoxService* previous = g_service;
    g_service = pService ? pService : &g_stderrBox;
    return previous;
}

int MessageBox(HWND hWndOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    return g_service->Show(hWndOwner, lpszText, lpszCaption, nType);
}

int ShowSystemMessage(LPCSTR lpszText, MessageIcon icon)
{
    UINT type = MB_OK | (icon == MessageIcon::Exclamation ? MB_ICONEXCLAMATION : MB_ICONHAND);
    return MessageBox(nullptr, lpszText, platform_texts::CAPTION_ERROR, type);
}
