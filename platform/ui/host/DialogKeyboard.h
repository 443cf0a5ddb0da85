// The keyboard rules of a dialog: Enter, Escape, Tab and Shift+Tab, the
// arrow keys within a group, mnemonics, and the default push button's border
// following the focus. The dialog hands every key that reaches one of its
// controls (or itself) to HandleKey before the control sees it.
#pragma once

#include <QKeyEvent>

#include <functional>
#include <vector>

class DialogControl;
class QWidget;

// Gives widget the focus as the keyboard does: an edit gets all its text
// selected.
void FocusByKeyboard(QWidget* widget);

class DialogKeyboard {
public:
    // controls are the dialog's controls in template order; command sends
    // the dialog a WM_COMMAND with BN_CLICKED from control id (IDOK for
    // Enter without a button, IDCANCEL for Escape).
    DialogKeyboard(QWidget* window, const std::vector<DialogControl*>& controls, std::function<void(int id)> command);

    // Applies the rules to a key pressed while focus is the focused widget
    // (nullptr when no control has the focus). True when the key was used.
    bool HandleKey(const QKeyEvent& event, QWidget* focus);

    // Moves the default push button's border after the focus has moved.
    void FocusChanged(QWidget* focus);

    // Gives the focus to the first enabled, visible tab stop, as the
    // keyboard would (an edit gets all its text selected). False when there
    // is none.
    bool FocusFirstTabStop();

    // The index of the control that holds widget, or -1.
    int IndexOf(const QWidget* widget) const;

private:
    bool Usable(int index) const;
    bool IsTabStop(int index) const;
    // The tab stop that Tab (or, backwards, Shift+Tab) reaches from the
    // control at index: the next one in template order, wrapping round, the
    // control itself last. From -1 the search starts at the first control
    // (backwards, at the last). -1 when the dialog has no tab stop.
    int NextTabStop(int index, bool backwards) const;
    void FocusByKeyboard(int index);
    void Click(int index);

    bool Enter(int focused);
    bool Tab(int focused, bool backwards);
    bool Arrow(int focused, bool backwards);
    bool Mnemonic(int focused, char key);
    int DefaultButton() const;
    void ShowDefaultBorder(int index);

    QWidget* m_window;
    const std::vector<DialogControl*>& m_controls;
    std::function<void(int id)> m_command;
};
