#include "DialogIcon.h"

#include <QPainter>

#include <cstdlib>

namespace {

IconProvider& Provider()
{
    static IconProvider provider;
    return provider;
}

} // namespace

void SetIconProvider(IconProvider provider)
{
    Provider() = std::move(provider);
}

DialogIcon::DialogIcon(const ControlTemplate& tmpl, QWidget* parent)
    : QWidget(parent), DialogControl(tmpl), m_iconId(std::atoi(tmpl.text.c_str()))
{
    setFocusPolicy(Qt::NoFocus);
}

QPixmap DialogIcon::Picture() const
{
    // An icon is drawn at its own square size in the control's upper-left
    // corner, as the size of the control in the template only reserves room.
    const int side = qMin(width(), height());
    if (!Provider() || side <= 0)
        return {};
    return Provider()(m_iconId, QSize(side, side));
}

bool DialogIcon::HasPicture() const
{
    return !Picture().isNull();
}

void DialogIcon::paintEvent(QPaintEvent*)
{
    const QPixmap picture = Picture();
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}
