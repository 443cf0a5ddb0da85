// A vertical scroll bar of a dialog, used as a spin button: pressing sends
// WM_VSCROLL to the dialog with SB_LINEUP on the upper arrow, SB_LINEDOWN on
// the lower arrow, SB_PAGEUP or SB_PAGEDOWN on the shaft above or below its
// middle; holding repeats (first after 200 ms, then every 50 ms, on the
// clock of the window timers), releasing sends SB_ENDSCROLL. With the focus, Up and Down send SB_LINEUP and
// SB_LINEDOWN. The bar never moves a thumb: its range and position are not
// used by the window code.
#pragma once

#include "controls/DialogControl.h"

#include <QWidget>

class DialogScrollBar final : public QWidget, public DialogControl {
public:
    DialogScrollBar(const ControlTemplate& tmpl, QWidget* parent);
    ~DialogScrollBar() override;

    QWidget* Widget() override { return this; }
    std::string Text() const override { return {}; }
    void SetText(const std::string&) override {}
    bool TakesFocus() const override { return (Style() & WS_TABSTOP) != 0; }
    bool TakesArrowKeys() const override { return true; }

    // The parts of the bar, in widget coordinates, for drawing and tests.
    QRect UpperArrowRect() const;
    QRect LowerArrowRect() const;
    // The scroll code of a press at pos.
    int CodeAt(const QPoint& pos) const;

    static constexpr int kFirstRepeatMs = 200;
    static constexpr int kRepeatMs = 50;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    int ArrowHeight() const;
    void StartRepeat(int delayMs);
    void Repeat();

    int m_heldCode = -1; // the code being repeated, -1 when not pressed
};
