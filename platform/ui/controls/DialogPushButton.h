// A push button of a dialog: BN_CLICKED when clicked. The button that Enter
// clicks (the default button, or the push button that has the focus) is
// drawn with a heavy dark frame; the dialog moves it as the focus moves.
#pragma once

#include "controls/DialogControl.h"

#include <QPushButton>

class DialogPushButton final : public QPushButton, public DialogControl {
public:
    // The width of the default button's frame in pixels.
    static constexpr int kDefaultFrameWidth = 2;

    DialogPushButton(const ControlTemplate& tmpl, QWidget* parent);

    QWidget* Widget() override { return this; }
    std::string Text() const override { return m_text; }
    void SetText(const std::string& sjis) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_text;
};

// Draws the default button's heavy frame over a painted button: the
// dialogs' default button and the message box's OK button wear it alike.
void PaintDefaultButtonFrame(QWidget& button);
