// An auto radio button of a dialog. A click always checks it; the dialog
// unchecks the others of its group and sends BN_CLICKED. Checking it by
// program sends nothing.
#pragma once

#include "controls/DialogControl.h"

#include <QRadioButton>

class DialogRadioButton final : public QRadioButton, public DialogControl {
public:
    DialogRadioButton(const ControlTemplate& tmpl, QWidget* parent);

    QWidget* Widget() override { return this; }
    std::string Text() const override { return m_text; }
    void SetText(const std::string& sjis) override;
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // A click on a checked button leaves it checked.
    void nextCheckState() override { setChecked(true); }

private:
    std::string m_text;
};
