#include "controls/DialogStatic.h"

#include "controls/SjisText.h"

#include <QPainter>
#include <QStyle>

DialogStatic::DialogStatic(const ControlTemplate& tmpl, QWidget* parent)
    : QWidget(parent), DialogControl(tmpl)
{
    setFocusPolicy(Qt::NoFocus);
    SetText(tmpl.text);
}

void DialogStatic::SetText(const std::string& sjis)
{
    m_text = sjis;
    m_display = FromSjis(sjis);
    update();
}

void DialogStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (Kind() == ControlKind::GroupBox)
        PaintGroupBox(painter);
    else
        PaintText(painter);
}

void DialogStatic::PaintText(QPainter& painter)
{
    // Left-aligned static text wraps at word breaks, as the template's
    // width expects.
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
    style()->drawItemText(&painter, rect(), flags, palette(), isEnabled(), m_display, QPalette::WindowText);
}

void DialogStatic::PaintGroupBox(QPainter& painter)
{
    // A plain one-pixel frame in the text colour, running through the
    // middle of the title line, with the title cut into its upper edge a
    // little from the left.
    const QFontMetrics metrics = fontMetrics();
    const int top = metrics.height() / 2;
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(palette().color(group, QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(0, top, width() - 1, height() - top - 1));
    if (m_display.isEmpty())
        return;
    const int left = metrics.averageCharWidth();
    const int width = metrics.size(Qt::TextShowMnemonic, m_display).width() + 4;
    const QRect title(left, 0, qMin(width, rect().width() - left), metrics.height());
    painter.fillRect(title, palette().color(QPalette::Window));
    style()->drawItemText(&painter, title, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                          m_display, QPalette::WindowText);
}
