/*
 * Sends keys, clicks, close and activation requests to the QWindow of a widget's top-level window.
 * Each helper first gets that handle through HandleOf, and the mouse helpers also map the position
 * from the widget to the window.
 */
#include "WindowSystem.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

// The window system's handle of widget's top-level window, created if it
// does not exist yet.
QWindow* HandleOf(QWidget* widget)
{
    QWidget* window = widget->window();
    // Called for its side effect: winId() creates the native window, without which windowHandle()
    // could be null.
    window->winId();
    return window->windowHandle();
}

QPoint InWindow(QWidget* widget, const QPoint& pos)
{
    return widget->mapTo(widget->window(), pos);
}

} // namespace

Qt::Key KeyForCharacter(char32_t ch)
{
    // Qt's letter keys have the codes of the capitals, so 'c' gives Key_A + 2, which is Key_C.
    if (ch >= U'a' && ch <= U'z')
        return static_cast<Qt::Key>(Qt::Key_A + (ch - U'a'));
    const bool own = (ch >= U'0' && ch <= U'9') || (ch >= U'A' && ch <= U'Z') || ch == U' ';
    return own ? static_cast<Qt::Key>(ch) : Qt::Key_unknown;
}

void KeyAsUser(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(HandleOf(widget), key, modifiers);
}

void TypeAsUser(QWidget* widget, const QString& text)
{
    // Going through UTF-32 keeps a character outside the BMP as one key event instead of two
    // surrogate halves.
    for (char32_t point : text.toStdU32String())
        QTest::sendKeyEvent(QTest::Click, HandleOf(widget), KeyForCharacter(point), QString::fromUcs4(&point, 1),
                            Qt::NoModifier);
}

void CloseAsUser(QWidget* widget)
{
    HandleOf(widget)->close();
}

void ActivateAsUser(QWidget* widget)
{
    HandleOf(widget)->requestActivate();
    QCoreApplication::processEvents();
}

void PressAsUser(QWidget* widget, const QPoint& pos)
{
    QTest::mousePress(HandleOf(widget), Qt::LeftButton, {}, InWindow(widget, pos));
}

void ReleaseAsUser(QWidget* widget, const QPoint& pos)
{
    QTest::mouseRelease(HandleOf(widget), Qt::LeftButton, {}, InWindow(widget, pos));
}
