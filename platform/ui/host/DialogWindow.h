// The top-level widget of a dialog: the client area holds the controls, and
// the frame's close button, moves and keys are passed on to the dialog
// object through DialogWindowEvents.
//
// A disabled window (the owner of a running modal dialog) takes no keys and
// no close request, whichever way they arrive; when it is activated it lets
// its dialog hand the activation on.
#pragma once

#include <QWidget>

class QKeyEvent;

class DialogWindowEvents {
public:
    virtual ~DialogWindowEvents() = default;
    // The close button or the system menu's close command (WM_CLOSE).
    virtual void OnCloseRequested() = 0;
    // The window has moved, by the user or by program.
    virtual void OnWindowMoved() = 0;
    // A key pressed on the dialog or one of its controls; true when used.
    virtual bool OnKeyPressed(const QKeyEvent& event, QWidget* focus) = 0;
    // A control (or the window) received the focus.
    virtual void OnFocusIn(QWidget* widget) = 0;
    // The window was activated while it is disabled.
    virtual void OnActivatedWhileDisabled() = 0;
};

// Brings a top-level window to the front and activates it (raising is left
// out where the platform cannot do it, such as the offscreen one).
void ActivateTopLevel(QWidget* window);

class DialogWindow final : public QWidget {
public:
    DialogWindow();

    // Where events go; nullptr detaches a window whose dialog is gone.
    void SetEvents(DialogWindowEvents* events) { m_events = events; }
    // Passes widget's keys and focus changes through the dialog first.
    void Watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    DialogWindowEvents* m_events = nullptr;
};
