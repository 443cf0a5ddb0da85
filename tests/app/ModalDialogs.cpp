/*
 * Waits for a modal dialog by polling from a 10 ms timer, which fires inside the dialog's own
 * event loop, and hands the dialog it finds to the test's action. One elapsed clock serves two
 * limits in turn: the wait for the dialog to open and, once restarted, the wait for it to end.
 */
#include "ModalDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

WhenDialogOpens::WhenDialogOpens(const std::string& caption, std::function<void(QWidget*)> action, int timeoutMs)
    : m_caption(QString::fromStdString(caption)), m_action(std::move(action)), m_timeoutMs(timeoutMs)
{
    m_elapsed.start();
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(10);
}

WhenDialogOpens::~WhenDialogOpens()
{
    m_timer.stop();
    // Poll sets m_ran when it gives up too, so a wait that timed out is not reported a second time
    // here.
    if (!m_ran && m_action)
        ADD_FAILURE() << "no dialog \"" << m_caption.toStdString() << "\" opened";
}

void WhenDialogOpens::Poll()
{
    if (m_ran) {
        // The action is done; the dialog should have ended with it.
        if (m_dialog && m_dialog->isVisible() && m_elapsed.elapsed() > m_timeoutMs) {
            ADD_FAILURE() << "the dialog \"" << m_caption.toStdString() << "\" was left open";
            KeyAsUser(m_dialog, Qt::Key_Escape);
        } else if (!m_dialog || !m_dialog->isVisible()) {
            m_timer.stop();
        }
        return;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->isEnabled() && widget->windowTitle() == m_caption
            && widget->isActiveWindow()) {
            m_dialog = widget;
            break;
        }
    }
    if (!m_dialog) {
        if (m_elapsed.elapsed() > m_timeoutMs) {
            m_timer.stop();
            m_ran = true;
            ADD_FAILURE() << "no dialog \"" << m_caption.toStdString() << "\" opened";
        }
        return;
    }
    m_ran = true;
    // Restarted before the action, so the time the action takes counts towards the limit for
    // ending the dialog.
    m_elapsed.restart();
    // A nested loop inside the action must not run the poll again.
    m_timer.stop();
    m_action(m_dialog);
    m_timer.start(10);
}

int VisibleWindowCount()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            ++count;
    return count;
}
