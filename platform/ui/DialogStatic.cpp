/*
 * Draws a dialog's static texts and group boxes, which differ only in how they are painted.
 * SetText keeps the Shift-JIS bytes beside a converted string for display, and each repaint picks
 * the framed or the plain drawing by the control's kind. The style does the drawing, so the text
 * follows the widget's palette and enabled state.
 */
#include "DialogStatic.h"

#include "SjisText.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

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
    // The frame runs through the middle of the title line, with the title
    // cut into its upper edge a little from the left.
    const QFontMetrics metrics = fontMetrics();
    // With a font 16 pixels high the frame starts at y = 8, halfway down a title that takes 0 to
    // 16.
    const int top = metrics.height() / 2;
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, top, 0, 0);
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    frame.frameShape = QFrame::StyledPanel;
    style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
    if (m_display.isEmpty())
        return;
    const int left = metrics.averageCharWidth();
    // A '&' that marks a mnemonic takes no width of its own, so it is not measured. The 4 extra
    // pixels leave 2 on each side of the centred title.
    const int width = metrics.horizontalAdvance(QString(m_display).remove(QLatin1Char('&'))) + 4;
    const QRect title(left, 0, qMin(width, rect().width() - left), metrics.height());
    // Covers the frame's edge behind the title, so it must come after the frame and before the
    // text.
    painter.fillRect(title, palette().color(QPalette::Window));
    style()->drawItemText(&painter, title, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                          m_display, QPalette::WindowText);
}
