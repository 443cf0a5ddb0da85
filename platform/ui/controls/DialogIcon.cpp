#include "controls/DialogIcon.h"

#include "templates/DialogResources.h"

#include <QPainter>

#include <cstdlib>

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
    if (side <= 0)
        return {};
    // Drawing the picture is not cheap; it is kept until the size changes.
    if (side != m_cachedSide) {
        m_cached = QPixmap::fromImage(CurrentDialogResources().loadIconImage(m_iconId, side));
        m_cachedSide = side;
    }
    return m_cached;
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
