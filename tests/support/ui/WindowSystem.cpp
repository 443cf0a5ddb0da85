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
    window->winId();
    return window->windowHandle();
}

QPoint InWindow(QWidget* widget, const QPoint& pos)
{
    return widget->mapTo(widget->window(), pos);
}

} // namespace

void KeyAsUser(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(HandleOf(widget), key, modifiers);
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
