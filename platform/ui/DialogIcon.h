// An icon control of a dialog (SS_ICON): the template's text names the icon
// resource in decimal.
#pragma once

#include "DialogControl.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

// Gives the picture of an icon resource drawn at size, or a null pixmap
// when there is none. The dialog host asks the program's icon resources.
using IconProvider = std::function<QPixmap(int iconId, QSize size)>;
void SetIconProvider(IconProvider provider);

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
};
