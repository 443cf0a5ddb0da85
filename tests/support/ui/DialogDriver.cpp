/*
 * Drives a dialog with synthetic QTest key and mouse events and reads its state back. Mouse input
 * goes straight to the control found by id, while key input goes to whatever has the focus at that
 * moment, so Activate comes before any keys. WaitUntil needs no dialog; it keeps the event loop
 * turning until a condition holds.
 */
#include "DialogDriver.h"

#include "WindowSystem.h"

#include "host/DialogWindow.h"
#include "Sjis.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

DialogTemplate ParseTestTemplate(const std::string& text)
{
    // A parse failure is recorded without ending the test, so the caller still gets tmpl as the
    // parser left it.
    DialogTemplate tmpl{};
    std::string error;
    if (!ParseDialogTemplate(text, tmpl, &error))
        ADD_FAILURE() << "test template does not parse: " << error;
    return tmpl;
}

bool DialogDriver::Activate()
{
    QWidget* window = Window();
    if (!window)
        return false;
    window->show();
    ActivateTopLevel(window);
    return QTest::qWaitForWindowActive(window);
}

QWidget* DialogDriver::Control(int id) const
{
    return m_dialog.GetControlWidget(id);
}

int DialogDriver::FocusedId() const
{
    CWnd* focused = m_dialog.GetFocusControl();
    return focused ? focused->GetDlgCtrlID() : 0;
}

QWidget* DialogDriver::KeyTarget() const
{
    QWidget* window = Window();
    QWidget* focus = window ? window->focusWidget() : nullptr;
    return focus ? focus : window;
}

void DialogDriver::Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(KeyTarget(), key, modifiers);
}

// The target is looked up again for each character, so if one of them moves the focus, the rest go
// to the newly focused control.
void DialogDriver::Type(const QString& text)
{
    // Each character is one key carrying that text, so that characters
    // outside Latin-1 can be typed as well.
    for (char32_t point : text.toStdU32String())
        QTest::sendKeyEvent(QTest::Click, KeyTarget(), KeyForCharacter(point), QString::fromUcs4(&point, 1),
                            Qt::NoModifier);
}

void DialogDriver::Click(int id)
{
    // A missing control ends only this helper: ASSERT_NE returns from it, and the calling test
    // runs on with the failure recorded.
    QWidget* control = Control(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

void DialogDriver::ClickAt(int id, const QPoint& pos)
{
    QWidget* control = Control(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, pos);
}

void DialogDriver::Press(int id, const QPoint& pos)
{
    QWidget* control = Control(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, pos);
}

void DialogDriver::Release(int id, const QPoint& pos)
{
    QWidget* control = Control(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, pos);
}

std::string DialogDriver::TextOf(int id) const
{
    char buffer[512] = {};
    m_dialog.GetDlgItemText(id, buffer, sizeof buffer);
    return SjisToUtf8(buffer);
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the time, so one that comes true during the last wait still
    // counts, even past the limit.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(5);
    }
    return true;
}
