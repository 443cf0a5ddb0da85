// An icon control of a dialog (SS_ICON): the template's text names the icon
// resource in decimal, whose picture comes from the program's icons.
#pragma once

#include "controls/DialogControl.h"

#include <QPixmap>
#include <QWidget>

class DialogIcon final : public QWidget, public DialogControl {
public:
    DialogIcon(const ControlTemplate& tmpl, QWidget* parent);

    QWidget* Widget() override { return this; }
    std::string Text() const override { return Template().text; }
    void SetText(const std::string&) override {}
    bool TakesFocus() const override { return false; }

    int IconId() const { return m_iconId; }
    // Whether a picture was found for the icon, for tests.
    bool HasPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap Picture() const;

    int m_iconId;
    mutable QPixmap m_cached;
    mutable int m_cachedSide = 0;
};
