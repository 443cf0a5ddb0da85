#include "DialogWindow.h"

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
    switch (event->type()) {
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

void DialogWindow::closeEvent(QCloseEvent* event)
{
    // The dialog decides what closing means (WM_CLOSE); the widget stays.
    event->ignore();
    if (m_events)
        m_events->OnCloseRequested();
}

void DialogWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (m_events)
        m_events->OnWindowMoved();
}
