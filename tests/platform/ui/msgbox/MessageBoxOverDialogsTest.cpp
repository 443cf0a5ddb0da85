// The real message box among the program's own windows: a modeless dialog
// keeps its timers and its buttons while a box is open, and a box opened
// from a modal dialog can be clicked although that dialog's owner is
// disabled.
#include "host/CDialog.h"
#include "host/DialogColors.h"
#include "DialogDriver.h"
#include "ManualClock.h"
#include "OpenMessageBox.h"
#include "msgbox/QtMessageBox.h"
#include "SjisLiteral.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>

namespace {

constexpr int kButton = 100;

constexpr char kWindowTemplate[] = R"(
dialog 900 "window" 10 10 120 40 WS_POPUP|WS_VISIBLE|WS_CAPTION|DS_SETFONT
font 10 "MS Mincho"
control 100 PushButton "Button" 10 10 60 14 WS_CHILD|WS_VISIBLE|BS_PUSHBUTTON|WS_TABSTOP
)";

// A modeless window with one button and a window timer, as the send window
// has.
class CTimerWindow : public CDialog {
public:
    CTimerWindow() : CDialog(ParseTestTemplate(kWindowTemplate)) {}

    int m_nTimerEvents = 0;
    int m_nClicks = 0;

protected:
    void OnTimer(UINT) { ++m_nTimerEvents; }
    void OnButton() { ++m_nClicks; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimerWindow, CDialog)
    ON_WM_TIMER()
    ON_BN_CLICKED(kButton, OnButton)
END_MESSAGE_MAP()

// A modal dialog whose button reports a message and then ends the dialog,
// as a setup dialog's OK does when saving fails.
class CReportingDialog : public CDialog {
public:
    explicit CReportingDialog(CWnd* pParent) : CDialog(ParseTestTemplate(kWindowTemplate), pParent) {}

    bool m_bReported = false;

protected:
    void OnButton()
    {
        ShowSystemMessage(S("ファイルに書けません").c_str());
        m_bReported = true;
        EndDialog(IDOK);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReportingDialog, CDialog)
    ON_BN_CLICKED(kButton, OnButton)
END_MESSAGE_MAP()

class MessageBoxOverDialogsTest : public ::testing::Test {
protected:
    // The application exists before anything else of the fixture.
    QApplication& m_app = TestApplication();

    void SetUp() override
    {
        SetDialogColors(QColor(0, 255, 255), QColor(0, 0, 0));
        m_previous = SetMessageBoxService(&m_box);
        ASSERT_TRUE(m_window.CreateIndirect(ParseTestTemplate(kWindowTemplate)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.GetWidget()));
    }

    void TearDown() override
    {
        m_window.DestroyWindow();
        DeletePendingObjects();
        SetMessageBoxService(m_previous);
    }

    ManualClock m_clock;
    QtMessageBox m_box;
    IMessageBoxService* m_previous = nullptr;
    CTimerWindow m_window;
};

TEST_F(MessageBoxOverDialogsTest, ModelessDialogKeepsItsTimerAndButtonWhileTheBoxIsOpen)
{
    ASSERT_EQ(m_window.SetTimer(1124, 100), 1124u);
    bool enabledWhileOpen = false;
    int timerEventsWhileOpen = 0;
    int clicksWhileOpen = 0;
    WhenMessageBoxOpens script([&](OpenMessageBox& box) {
        enabledWhileOpen = m_window.IsWindowEnabled() != FALSE;
        m_clock.Advance(250);
        timerEventsWhileOpen = m_window.m_nTimerEvents;
        ClickAsUser(m_window.GetControlWidget(kButton));
        clicksWhileOpen = m_window.m_nClicks;
        box.PressOk();
    });
    EXPECT_EQ(ShowSystemMessage(S("ポートが開けません").c_str()), IDOK);
    ASSERT_TRUE(script.Ran());
    EXPECT_TRUE(enabledWhileOpen);
    EXPECT_EQ(timerEventsWhileOpen, 2);
    EXPECT_EQ(clicksWhileOpen, 1);
}

TEST_F(MessageBoxOverDialogsTest, BoxFromAModalDialogTakesClicksWhileTheOwnerIsDisabled)
{
    CReportingDialog dialog(&m_window);
    bool ownerEnabledWhileBoxOpen = true;
    bool boxClosedByClick = false;
    WhenMessageBoxOpens script([&](OpenMessageBox& box) {
        ownerEnabledWhileBoxOpen = m_window.IsWindowEnabled() != FALSE;
        ClickAsUser(box.OkButton());
        boxClosedByClick = !box.IsOpen();
    });
    // Inside the dialog's loop: press its button as a user would. A guard
    // ends the dialog if the click never arrives, so the test cannot hang.
    QTimer::singleShot(0, [&] {
        QWidget* button = dialog.GetControlWidget(kButton);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(button->window()));
        ClickAsUser(button);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the dialog's button never reached its handler";
        dialog.EndDialog(IDCANCEL);
    });
    guard.start(10000);

    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_bReported);
    EXPECT_TRUE(script.Ran());
    EXPECT_TRUE(boxClosedByClick);
    EXPECT_FALSE(ownerEnabledWhileBoxOpen) << "the modal dialog disables its owner";
    EXPECT_TRUE(m_window.IsWindowEnabled());
}

} // namespace
