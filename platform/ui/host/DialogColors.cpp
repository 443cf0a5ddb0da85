#include "host/DialogColors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <optional>

namespace {

struct DialogColorPair {
    QColor background;
    QColor text;
};

std::optional<DialogColorPair> g_colors;

} // namespace

void SetDialogColors(QColor background, QColor text)
{
    g_colors = DialogColorPair{background, text};
}

QColor DialogBackgroundColor()
{
    return g_colors ? g_colors->background : QApplication::palette().color(QPalette::Window);
}

QColor DialogTextColor()
{
    return g_colors ? g_colors->text : QApplication::palette().color(QPalette::WindowText);
}

void ApplyDialogColors(QWidget* topLevel)
{
    if (!topLevel || !g_colors)
        return;
    QPalette palette = topLevel->palette();
    // The window face takes the background in every state; the text colour
    // is given to active and inactive windows, while disabled controls keep
    // the palette's grey so they still look disabled.
    palette.setColor(QPalette::Window, g_colors->background);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, g_colors->text);
        palette.setColor(group, QPalette::ButtonText, g_colors->text);
    }
    topLevel->setPalette(palette);
    topLevel->setAutoFillBackground(true);
}
