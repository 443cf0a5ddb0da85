/*
 * Finds the visible message boxes among the application's top-level widgets and lets a test act on
 * one from the event loop. WhenMessageBoxOpens notes the boxes already on screen and starts a
 * timer; Poll then looks for a box not among them, runs the action on it, and afterwards only
 * watches for that box to close. OpenMessageBox holds its box weakly, so its queries give empty
 * results once the box is destroyed.
 */
#include "OpenMessageBox.h"

#include "msgbox/QtMessageBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

constexpr int kPollMs = 5;
// How long to wait for a box, and for a box to be closed by the action.
constexpr int kTimeoutMs = 10000;

} // namespace

std::vector<QWidget*> OpenMessageBox::All()
{
    std::vector<QWidget*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(kMessageBoxObjectName) && widget->isVisible())
            boxes.push_back(widget);
    // Top-level widgets come in no fixed order, so the boxes are put in the
    // order they were opened by their serial number.
    std::sort(boxes.begin(), boxes.end(), [](QWidget* a, QWidget* b) {
        return a->property(kMessageBoxSerialProperty).toUInt() <
               b->property(kMessageBoxSerialProperty).toUInt();
    });
    return boxes;
}

bool OpenMessageBox::IsOpen() const
{
    return m_box && m_box->isVisible();
}

QString OpenMessageBox::Caption() const
{
    return m_box ? m_box->windowTitle() : QString();
}

QString OpenMessageBox::Text() const
{
    auto* label = m_box ? m_box->findChild<QLabel*>(QStringLiteral("text")) : nullptr;
    return label ? label->text() : QString();
}

unsigned OpenMessageBox::Icon() const
{
    return m_box ? m_box->property(kMessageBoxIconProperty).toUInt() : 0;
}

bool OpenMessageBox::ShowsIcon() const
{
    auto* label = m_box ? m_box->findChild<QLabel*>(QStringLiteral("icon")) : nullptr;
    return label && !label->pixmap().isNull();
}

QPushButton* OpenMessageBox::OkButton() const
{
    return m_box ? m_box->findChild<QPushButton*>(QStringLiteral("ok")) : nullptr;
}

void OpenMessageBox::PressKey(Qt::Key key)
{
    if (!m_box)
        return;
    QWidget* target = m_box->focusWidget() ? m_box->focusWidget() : m_box.data();
    QTest::keyClick(target, key);
}

WhenMessageBoxOpens::WhenMessageBoxOpens(std::function<void(OpenMessageBox&)> action)
    : m_action(std::move(action))
{
    // Weak pointers turn null when their box is destroyed, so a new box at a reused address is not
    // taken for an old one.
    for (QWidget* box : OpenMessageBox::All())
        m_alreadyOpen.emplace_back(box);
    m_timer.setInterval(kPollMs);
    // The connection ends with m_timer, a member, so this object must outlive the wait or the
    // action never runs.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_elapsed.start();
    m_timer.start();
}

void WhenMessageBoxOpens::Poll()
{
    if (m_ran) {
        // The action has run; watch that its box does not stay open for
        // ever.
        if (!m_handled || !m_handled->isVisible()) {
            m_timer.stop();
        } else if (m_elapsed.elapsed() > kTimeoutMs) {
            m_timer.stop();
            ADD_FAILURE() << "the message box was left open by the test's action";
            m_handled->close();
        }
        return;
    }
    for (QWidget* box : OpenMessageBox::All()) {
        bool known = std::any_of(m_alreadyOpen.begin(), m_alreadyOpen.end(),
                                 [box](const QPointer<QWidget>& open) { return open == box; });
        if (known)
            continue;
        // Set before the action, so that Ran() is already true inside it and no later poll can run
        // it again.
        m_ran = true;
        m_handled = box;
        // The limit starts afresh here: a box found after 9 s still has 10 s to close, the
        // action's own time included.
        m_elapsed.restart();
        OpenMessageBox open(box);
        m_action(open);
        return;
    }
    // Giving up reports no failure; only Ran() staying false shows it.
    if (m_elapsed.elapsed() > kTimeoutMs)
        m_timer.stop();
}

void ClickAsUser(QWidget* widget)
{
    QWidget* window = widget->window();
    // The position is in window coordinates: an 80 by 24 button at (100, 60) is clicked at (139,
    // 71).
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(window, widget->rect().center()));
}
