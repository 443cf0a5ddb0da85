// Tells when a window is destroyed by somebody else: another client of the
// X server destroys it, while the program itself still holds it. Qt would
// go on without a window; the program must end instead. Under another
// window system nothing is reported.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

#include <functional>

class CWindowLossWatch final : public QAbstractNativeEventFilter {
public:
    // Watches window until the object is destroyed; onLost runs once, in
    // the message loop, when its native window is destroyed from outside.
    CWindowLossWatch(QWidget* window, std::function<void()> onLost);
    ~CWindowLossWatch() override;
    CWindowLossWatch(const CWindowLossWatch&) = delete;
    CWindowLossWatch& operator=(const CWindowLossWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_onLost;
    bool m_lost = false;
};
