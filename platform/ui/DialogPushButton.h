// A push button of a dialog: BN_CLICKED when clicked; the bold border of
// the default button is set by the dialog as the focus moves.
#pragma once

#include "DialogControl.h"

#include <QPushButton>

class DialogPushButton final : public QPushButton, public DialogControl {
public:
    DialogPushButton(const ControlTemplate& tmpl, QWidget* parent);

    QWidget* Widget() override { return this; }
    std::string Text() const override { return m_text; }
    void SetText(const std::string& sjis) override;

    // Whether the template made it the default push button.
    bool IsDefaultStyle() const { return (Style() & BS_TYPEMASK) == BS_DEFPUSHBUTTON; }

private:
    std::string m_text;
};
