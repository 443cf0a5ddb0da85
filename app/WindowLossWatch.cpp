#include "WindowLossWatch.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <xcb/xcb.h>

CWindowLossWatch::CWindowLossWatch(QWidget* window, std::function<void()> onLost)
    : m_window(window), m_onLost(std::move(onLost))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CWindowLossWatch::~CWindowLossWatch()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool CWindowLossWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (m_lost || m_window.isNull() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    // The program destroys its own windows only after it has let go of
    // them, so a destroy of a window that it still holds came from outside.
    const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
    if (!m_window->testAttribute(Qt::WA_WState_Created) || destroyed->window != m_window->internalWinId())
        return false;
    m_lost = true;
    // Qt is in the middle of its own event handling; the program ends from
    // the loop instead, unless the widget has gone by then.
    QMetaObject::invokeMethod(m_window.data(), m_onLost, Qt::QueuedConnection);
    return false;
}
