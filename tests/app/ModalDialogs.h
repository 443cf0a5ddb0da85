// Test support: the modal dialogs that the send window opens from its own
// handlers, driven as a user would while their loops run. The test cannot
// reach the dialog objects (each is a local object of its handler), so a
// dialog is found by its caption among the program's windows and driven
// through the window system, by keys and clicks.
#pragma once

#include "WindowSystem.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

// Runs action once, from the event loop, as soon as a dialog with the
// caption (UTF-8) is shown, enabled and active: that is from inside its
// modal loop. Polls with a real Qt timer, not the window timers. Gives up,
// with a test failure, after timeoutMs without such a dialog; a dialog the
// action leaves open is ended with Escape after timeoutMs more, with a test
// failure, so that a wrong script cannot hang the test. Several objects may
// wait at once, for dialogs that open one after another.
class WhenDialogOpens {
public:
    WhenDialogOpens(const std::string& caption, std::function<void(QWidget* dialog)> action, int timeoutMs = 10000);
    ~WhenDialogOpens();
    WhenDialogOpens(const WhenDialogOpens&) = delete;
    WhenDialogOpens& operator=(const WhenDialogOpens&) = delete;

    bool Ran() const { return m_ran; }

private:
    void Poll();

    QString m_caption;
    std::function<void(QWidget*)> m_action;
    QPointer<QWidget> m_dialog;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    int m_timeoutMs;
    bool m_ran = false;
};

// The number of the program's windows on screen.
int VisibleWindowCount();
