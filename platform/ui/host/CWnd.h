// The window object of the dialog host: a dialog or one of its controls.
//
// The window code calls these operations as it would on the Windows dialog
// manager; each maps onto the Qt widget that the object stands for. Message
// handlers that a message map may bind (OnDestroy, OnClose, OnMove, OnTimer,
// OnVScroll) are members here with the default handling, so that a derived
// handler can pass a message on to them.
#pragma once

#include "MessageBox.h"
#include "host/MessageLoop.h"
#include "host/MessageMap.h"
#include "controls/WinMessages.h"

#include <QPointer>
#include <QWidget>

class CDialog;
class DialogControl;

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Enables or disables input to the window; gives nonzero when it was
    // disabled before.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsWindowVisible() const;

    // Gives the window the keyboard focus; returns the control that had it
    // in the same dialog, or nullptr.
    CWnd* SetFocus();

    // SW_HIDE hides the window, the other commands show it (and, apart from
    // the ...NOACTIVATE/...NA ones, activate it). Gives nonzero when the
    // window was visible before.
    BOOL ShowWindow(int nCmdShow);
    // Paints the window now.
    void UpdateWindow();
    // Moves the window: a dialog's frame to (x, y) in screen coordinates,
    // a control to (x, y) in its dialog's client area. The size and the
    // place in the z-order never change; SWP_NOMOVE makes it do nothing.
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);

    // The window's text (a dialog's caption, a control's text), Shift-JIS.
    void SetWindowText(LPCSTR lpszString);
    int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;

    // The control id; 0 for a dialog.
    int GetDlgCtrlID() const { return m_nID; }

    // Sends a message and returns when it has been handled: WM_COMMAND
    // (wParam the id, HIWORD of lParam the notification code), WM_CLOSE and
    // WM_TIMER to a dialog; the control messages to a control.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Destroys the window: WM_DESTROY reaches the handler first (the window
    // can still be read then, and a second DestroyWindow from the handler
    // does nothing), then every timer of the window is killed and the
    // widget goes. FALSE when there is no window.
    BOOL DestroyWindow();

    // Window timers: WM_TIMER with nIDEvent every nElapse milliseconds until
    // KillTimer; setting a running id restarts it. SetTimer gives nIDEvent,
    // or 0 when the window does not exist.
    UINT SetTimer(UINT nIDEvent, UINT nElapse, void* lpfnTimer = nullptr);
    BOOL KillTimer(UINT nIDEvent);

    // The widget that the window stands for (nullptr when it has none), for
    // the host itself and for tests.
    QWidget* GetWidget() const { return m_pWidget.data(); }
    // Whether the window exists.
    bool HasWindow() const { return m_pWidget && !m_bDestroyed; }

protected:
    // Default handling of the message being handled now; a handler bound by
    // a message map calls it to pass the message on.
    void Default();

    // The base handlers: each does the default handling of its message.
    void OnDestroy();
    void OnClose();
    void OnMove(int x, int y);
    void OnTimer(UINT nIDEvent);
    void OnVScroll(UINT nSBCode, UINT nPos, class CScrollBar* pScrollBar);

    // What happens to a message that no map binds, and in Default(). A
    // window closes by being destroyed; a dialog changes that.
    virtual void DefaultMessage(UINT message);

    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

    // Hands a window message to the map, or to the default handling when
    // no entry binds it.
    void DeliverMessage(UINT message, const MessageArgs& args);
    // Hands a WM_COMMAND to OnCommand; false when nothing handled it.
    bool DeliverCommand(int id, UINT code);

    // Every WM_COMMAND passes here: wParam is the control id, the high word
    // of lParam the notification code. The base hands it to the message
    // map and gives FALSE when no entry binds it.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    // A dialog's control messages and the WM_COMMAND of SendMessage.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Called after SetWindowPos has moved the window.
    virtual void AfterProgramMove() {}

    // The last step of DestroyWindow, once the window counts as destroyed:
    // the widget is hidden and deleted from the main loop.
    virtual void ReleaseWidget();

    void AttachWidget(QWidget* widget, int id, CDialog* owner, DialogControl* control);

    QPointer<QWidget> m_pWidget;
    int m_nID = 0;
    CDialog* m_pOwnerDialog = nullptr; // the dialog of a control
    DialogControl* m_pControl = nullptr;
    bool m_bDestroyed = false;

private:
    UINT m_nCurrentMessage = 0;
    bool m_bDestroying = false;

    friend class CDialog;
};

// A scroll bar control; WM_VSCROLL handlers receive the one that was used.
class CScrollBar : public CWnd {
};
