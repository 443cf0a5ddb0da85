// A drop-down list combo box of a dialog: the user can only pick one of its
// items. CBN_SELCHANGE is sent when the user changes the selection (with the
// keyboard while it is closed, or by picking an item with the mouse, even
// the same one); CB_SETCURSEL sends nothing.
#pragma once

#include "controls/DialogControl.h"

#include <QComboBox>

#include <vector>

class DialogComboBox final : public QComboBox, public DialogControl {
public:
    DialogComboBox(const ControlTemplate& tmpl, QWidget* parent);

    QWidget* Widget() override { return this; }
    // The selected item's text, or the empty string.
    std::string Text() const override;
    // A drop-down list has no text of its own; the text is ignored.
    void SetText(const std::string&) override {}
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool TakesArrowKeys() const override { return true; }
    bool TakesCharacters() const override { return true; }

    // Fits the closed box and its drop-down list into the template's
    // rectangle: the closed box takes the top, the list at most the rest.
    void PlaceIn(const QRect& templateRect);

private:
    LRESULT AddString(const char* text);
    LRESULT SetCurSel(int index);
    void ResetContent();

    std::vector<std::string> m_items; // the items' Shift-JIS texts, in order
};
