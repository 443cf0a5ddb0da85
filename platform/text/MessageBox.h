// The one seam through which every message of the system is shown.
//
// The core calls MessageBox; what it shows depends on the installed
// service: by default the text goes to standard error (in UTF-8), the window
// layer installs a real message box, and tests install a recorder.
#pragma once

#include "WinTypes.h"

class IMessageBoxService {
public:
    virtual ~IMessageBoxService() = default;
    // Shows text (Shift-JIS) with caption (Shift-JIS) and the icon of type;
    // returns the id of the button that closed the box.
    virtual int Show(HWND hWndOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) = 0;
};

// Installs a service and returns the previous one. nullptr restores the
// default service that writes to standard error.
IMessageBoxService* SetMessageBoxService(IMessageBoxService* pService);

// Shows a modal message box through the installed service.
int MessageBox(HWND hWndOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);

enum class MessageIcon { Stop, Exclamation };

// The system's convention for every message: no owner window, the caption
// "へんっ", the OK button only, the stop or the exclamation icon.
int ShowSystemMessage(LPCSTR lpszText, MessageIcon icon = MessageIcon::Stop);
