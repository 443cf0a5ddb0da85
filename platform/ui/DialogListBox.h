// A single-selection list box of a dialog. With LBS_NOTIFY it sends
// LBN_SELCHANGE when the user changes the selection; LB_SETCURSEL sends
// nothing.
#pragma once

#include "DialogControl.h"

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

private:
    LRESULT AddString(const char* text);
    LRESULT SetCurSel(int index);
    void ResetContent();
    void OnSelectionChanged();

    std::vector<std::string> m_items; // the lines' Shift-JIS texts, in order
    int m_programChanges = 0;         // above 0 while the program changes the selection
};
