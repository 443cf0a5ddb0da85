// A single-selection list box of a dialog. With LBS_NOTIFY it sends
// LBN_SELCHANGE when the user changes the selection with the keyboard, and
// when the button is released after every click on a line, also on the line
// that was selected already; LB_SETCURSEL sends nothing. With
// LBS_DISABLENOSCROLL the scroll bar is always shown, its arrows grey while
// there is nothing to scroll.
#pragma once

#include "controls/DialogControl.h"

#include <QListWidget>

#include <vector>

class DialogListBox final : public QListWidget, public DialogControl {
public:
    DialogListBox(const ControlTemplate& tmpl, QWidget* parent);

    QWidget* Widget() override { return this; }
    // A list box has no text of its own.
    std::string Text() const override { return {}; }
    void SetText(const std::string&) override {}
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool TakesArrowKeys() const override { return true; }
    bool TakesCharacters() const override { return true; }

    // The index of the selected line, or -1.
    int SelectedIndex() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    LRESULT AddString(const char* text);
    LRESULT SetCurSel(int index);
    void ResetContent();
    void OnSelectionChanged();
    void PressLine(QMouseEvent* event);
    void ShowScrollBarState();

    std::vector<std::string> m_items; // the lines' Shift-JIS texts, in order
    int m_programChanges = 0;         // above 0 while the program changes the selection
    bool m_buttonHeld = false;        // the left button is down on the list
    bool m_pressedOnLine = false;     // and it went down on a line
};
