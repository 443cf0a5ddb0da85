// Test support: driving a real dialog of the host on the offscreen platform
// with the keyboard and the mouse (QTest), and reaching its controls by id.
#pragma once

#include "host/CDialog.h"

#include <Qt>

#include <functional>
#include <string>

class QWidget;

// Parses a test template written in the text form of the templates (see
// ParseDialogTemplate); a template that does not parse fails the test.
DialogTemplate ParseTestTemplate(const std::string& text);

class DialogDriver {
public:
    explicit DialogDriver(CDialog& dialog) : m_dialog(dialog) {}

    // Shows the window and waits until it is the active window, so that
    // keys reach its focused control.
    bool Activate();

    QWidget* Window() const { return m_dialog.GetWidget(); }
    QWidget* Control(int id) const;
    // The id of the control that has the focus; 0 when none has it.
    int FocusedId() const;

    // A key pressed and released on the focused control (or the window).
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Text typed character by character on the focused control.
    void Type(const QString& text);
    // A left click in the middle of a control (or at pos inside it).
    void Click(int id);
    void ClickAt(int id, const QPoint& pos);
    void Press(int id, const QPoint& pos);
    void Release(int id, const QPoint& pos);

    // A control's text, in UTF-8, for readable expectations.
    std::string TextOf(int id) const;

private:
    QWidget* KeyTarget() const;

    CDialog& m_dialog;
};

// Runs the event loop until condition holds or timeoutMs has passed;
// gives whether it held.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
