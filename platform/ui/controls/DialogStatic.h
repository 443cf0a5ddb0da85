// Static text and group box of a dialog: drawn text with the mnemonic
// underlined, taking neither the focus nor the keyboard. Qt's own label and
// group box would bind Alt+letter themselves; the dialog's rules decide
// what a mnemonic of a static text does.
#pragma once

#include "controls/DialogControl.h"

#include <QWidget>

class DialogStatic final : public QWidget, public DialogControl {
public:
    DialogStatic(const ControlTemplate& tmpl, QWidget* parent);

    QWidget* Widget() override { return this; }
    std::string Text() const override { return m_text; }
    void SetText(const std::string& sjis) override;
    bool TakesFocus() const override { return false; }

    // The text as drawn, '&' markers included, for tests.
    QString DisplayText() const { return m_display; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintText(class QPainter& painter);
    void PaintGroupBox(class QPainter& painter);

    std::string m_text;
    QString m_display;
};
