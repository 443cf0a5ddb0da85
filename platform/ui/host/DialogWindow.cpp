#include "host/DialogWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>

void ActivateTopLevel(QWidget* window)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window->raise();
    window->activateWindow();
}

DialogWindow::DialogWindow() : QWidget(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    Watch(this);
}

void DialogWindow::Watch(QWidget* widget)
{
    widget->installEventFilter(this);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_events)
        return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // A disabled window drops every key before the dialog or a control sees
    // it.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) && !isEnabled())
        return true;
    switch (type) {
    case QEvent::KeyPress: {
        // A key that a control ignores travels on to its parents; it is
        // looked at once, where it was first delivered.
        QWidget* focus = focusWidget();
        const bool first = watched == focus || (watched == this && (!focus || focus == this));
        if (first && m_events->OnKeyPressed(*static_cast<QKeyEvent*>(event), focus == this ? nullptr : focus)) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (auto* widget = qobject_cast<QWidget*>(watched))
            m_events->OnFocusIn(widget);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void DialogWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isEnabled() && m_events)
        m_events->OnActivatedWhileDisabled();
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    // The dialog decides what closing means (WM_CLOSE); the widget stays. A
    // disabled window is not closed at all.
    event->ignore();
    if (m_events && isEnabled())
        m_events->OnCloseRequested();
}

void DialogWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (m_events)
        m_events->OnWindowMoved();
}
