// The one seam through which every message of the system is shown.
//
// The core calls MessageBox; what it shows depends on the installed
// service: by default the text goes to standard error (in UTF-8), the window
// layer installs a real message box, and tests install a recorder.
//
// The installed service belongs to the thread that installed it: a program
// that runs the core on several threads (the gateway's listener and its
// worker) installs one on each, and a service swapped in for a while on one
// thread (as the send run does while it waits for a port) never catches
// another thread's messages.
#pragma once

#include "WinTypes.h"

class IMessageBoxService {
public:
    virtual ~IMessageBoxService() = default;
    // Shows text (Shift-JIS) with caption (Shift-JIS) and the icon of type;
    // returns the id of the button that closed the box.
    virtual int Show(HWND hWndOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) = 0;
};

// Installs a service for the calling thread and returns its previous one.
// nullptr restores the default service that writes to standard error.
IMessageBoxService* SetMessageBoxService(IMessageBoxService* pService);

// A service installed on the calling thread for as long as it lives; the
// service before it comes back at its end.
class ScopedMessageBoxService : public IMessageBoxService {
public:
    ScopedMessageBoxService() : m_pPrevious(SetMessageBoxService(this)) {}
    ~ScopedMessageBoxService() override { SetMessageBoxService(m_pPrevious); }
    ScopedMessageBoxService(const ScopedMessageBoxService&) = delete;
    ScopedMessageBoxService& operator=(const ScopedMessageBoxService&) = delete;

protected:
    IMessageBoxService* Previous() const { return m_pPrevious; }

private:
    IMessageBoxService* m_pPrevious;
};

// Shows a modal message box through the installed service.
int MessageBox(HWND hWndOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);

enum class MessageIcon { Stop, Exclamation };

// The system's convention for every message: no owner window, the caption
// "へんっ", the OK button only, the stop or the exclamation icon.
int ShowSystemMessage(LPCSTR lpszText, MessageIcon icon = MessageIcon::Stop);
