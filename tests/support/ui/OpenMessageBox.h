// Test support: the real message box while it is open.
//
// A message box runs its own loop, so the code that showed it does not
// return until the box is closed. A test therefore arranges beforehand what
// to do once the box is open: WhenMessageBoxOpens runs an action from inside
// the box's loop as soon as a new box is on screen, and OpenMessageBox gives
// that action the box's caption, text, icon and keys.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;

class OpenMessageBox {
public:
    explicit OpenMessageBox(QWidget* box) : m_box(box) {}

    // Every message box on screen, the one opened first first.
    static std::vector<QWidget*> All();

    bool IsOpen() const;
    QWidget* Widget() const { return m_box; }
    QString Caption() const;
    QString Text() const;
    // MB_ICONHAND or MB_ICONEXCLAMATION.
    unsigned Icon() const;
    // Whether the icon label holds a picture.
    bool ShowsIcon() const;
    QPushButton* OkButton() const;

    // Presses and releases key on the box's focused control, as a user's
    // keyboard would.
    void PressKey(Qt::Key key);
    void PressOk() { PressKey(Qt::Key_Return); }

private:
    QPointer<QWidget> m_box;
};

// Runs action once, from the event loop, as soon as a message box that was
// not open at construction is on screen. Polls with a real Qt timer, not the
// window timers, so it works with a manual clock. Gives up after 10 s
// without a box. A box the action leaves open is closed 10 s later, with a
// test failure, so that a wrong script cannot hang the test.
class WhenMessageBoxOpens {
public:
    explicit WhenMessageBoxOpens(std::function<void(OpenMessageBox&)> action);
    WhenMessageBoxOpens(const WhenMessageBoxOpens&) = delete;
    WhenMessageBoxOpens& operator=(const WhenMessageBoxOpens&) = delete;

    bool Ran() const { return m_ran; }

private:
    void Poll();

    std::function<void(OpenMessageBox&)> m_action;
    std::vector<QPointer<QWidget>> m_alreadyOpen;
    QPointer<QWidget> m_handled;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    bool m_ran = false;
};

// Clicks widget with the left button through the window system, as a
// user's click arrives: unlike a click sent to the widget itself, it is
// refused while a modal window blocks the widget's window.
void ClickAsUser(QWidget* widget);
