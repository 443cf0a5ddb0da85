/*
 * Draws two arrows with a plain track between them and turns mouse and keys into WM_VSCROLL codes,
 * which carry no position. The mouse handlers, the timer and the painting share m_heldCode, the
 * code of the pressed part, negative while nothing is held. A press sets it, starts the timer and
 * notifies; each tick sends the code again through Repeat; the release clears it, stops the timer
 * and sends SB_ENDSCROLL.
 */
#include "controls/DialogScrollBar.h"

#include "timers/TimerService.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

DialogScrollBar::DialogScrollBar(const ControlTemplate& tmpl, QWidget* parent)
    : QWidget(parent), DialogControl(tmpl)
{
    // Without WS_TABSTOP the bar never gets the focus by click or Tab, so it works by mouse alone.
    setFocusPolicy((tmpl.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::NoFocus);
}

DialogScrollBar::~DialogScrollBar()
{
    // The timer's callback holds this pointer, so no timer may outlive the bar.
    TimerService::KillAllTimers(this);
}

namespace {

// The bar's one timer; its owner is the bar itself, so the id is its own.
constexpr UINT kRepeatTimer = 1;

} // namespace

void DialogScrollBar::StartRepeat(int delayMs)
{
    TimerService::SetTimer(this, kRepeatTimer, static_cast<UINT>(delayMs), [this](UINT) { Repeat(); });
}

// A bar 16 wide and 100 high has arrows of 16; at a height of 20 they shrink to 10 and just meet
// in the middle.
int DialogScrollBar::ArrowHeight() const
{
    // Square arrows, unless the bar is too short for two squares.
    return qMax(1, qMin(width(), height() / 2));
}

QRect DialogScrollBar::UpperArrowRect() const
{
    return QRect(0, 0, width(), ArrowHeight());
}

QRect DialogScrollBar::LowerArrowRect() const
{
    return QRect(0, height() - ArrowHeight(), width(), ArrowHeight());
}

// The arrows are tested first, so the halves divide only the track. In a bar 16 wide and 100 high,
// y = 10 is a line up, 30 a page up, 50 a page down and 90 a line down.
int DialogScrollBar::CodeAt(const QPoint& pos) const
{
    if (UpperArrowRect().contains(pos))
        return SB_LINEUP;
    if (LowerArrowRect().contains(pos))
        return SB_LINEDOWN;
    return pos.y() < height() / 2 ? SB_PAGEUP : SB_PAGEDOWN;
}

void DialogScrollBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Midlight));
    for (const auto& [area, arrow] : {std::pair{UpperArrowRect(), QStyle::PE_IndicatorArrowUp},
                                      std::pair{LowerArrowRect(), QStyle::PE_IndicatorArrowDown}}) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = area;
        // Only the arrows show a press; a held page code leaves both raised.
        const bool pressed = (m_heldCode == SB_LINEUP && arrow == QStyle::PE_IndicatorArrowUp)
                             || (m_heldCode == SB_LINEDOWN && arrow == QStyle::PE_IndicatorArrowDown);
        button.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption indicator;
        indicator.initFrom(this);
        indicator.rect = area.adjusted(2, 2, -2, -2);
        style()->drawPrimitive(arrow, &indicator, &painter, this);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void DialogScrollBar::mousePressEvent(QMouseEvent* event)
{
    // The test is for 0 and above because SB_LINEUP is 0. Further presses during a hold are
    // ignored, so the held code stays as it was.
    if (event->button() != Qt::LeftButton || m_heldCode >= 0) {
        event->ignore();
        return;
    }
    m_heldCode = CodeAt(event->position().toPoint());
    update();
    StartRepeat(kFirstRepeatMs);
    // Comes last, so that the held code and the timer are in place when the dialog's code runs.
    Notify(WM_VSCROLL, static_cast<UINT>(m_heldCode));
}

void DialogScrollBar::Repeat()
{
    // A tick that comes after the hold has ended stops the timer; otherwise -1 would go out as a
    // scroll code.
    if (m_heldCode < 0) {
        TimerService::KillTimer(this, kRepeatTimer);
        return;
    }
    // After the first repeat the timer runs at the shorter period.
    StartRepeat(kRepeatMs);
    Notify(WM_VSCROLL, static_cast<UINT>(m_heldCode));
}

void DialogScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button does not end the hold.
    if (event->button() != Qt::LeftButton || m_heldCode < 0) {
        event->ignore();
        return;
    }
    // Cleared before the notification, so that the dialog's code finds the bar released.
    m_heldCode = -1;
    TimerService::KillTimer(this, kRepeatTimer);
    update();
    Notify(WM_VSCROLL, SB_ENDSCROLL);
}

void DialogScrollBar::keyPressEvent(QKeyEvent* event)
{
    // A held key needs no timer here, as the keyboard's own auto-repeat delivers further presses.
    if (event->key() == Qt::Key_Up)
        Notify(WM_VSCROLL, SB_LINEUP);
    else if (event->key() == Qt::Key_Down)
        Notify(WM_VSCROLL, SB_LINEDOWN);
    else
        QWidget::keyPressEvent(event);
}

void DialogScrollBar::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat can also deliver releases; skipping them leaves one SB_ENDSCROLL, at the real
    // release.
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && !event->isAutoRepeat())
        Notify(WM_VSCROLL, SB_ENDSCROLL);
    else
        QWidget::keyReleaseEvent(event);
}
