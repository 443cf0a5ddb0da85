// The real message box on the offscreen platform: what it shows, the keys
// that close it, and the rest of the program going on while it is open.
#include "host/DialogColors.h"
#include "DialogDriver.h"
#include "IconResources.h"
#include "ManualClock.h"
#include "OpenMessageBox.h"
#include "msgbox/QtMessageBox.h"
#include "SjisLiteral.h"
#include "TestApplication.h"
#include "timers/TimerService.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>

namespace {

// The fixture sets these two colours and the colour test compares against the same constants, so a
// change here moves both sides together.
const QColor kCyan(0, 255, 255);
const QColor kBlack(0, 0, 0);

// Each test runs with a real QtMessageBox installed as the program's message box service. A test
// first arms a WhenMessageBoxOpens script and then opens a box with a blocking call. The script
// looks at the box, copies what it needs into locals and closes it, and the test checks those
// locals afterwards.
class QtMessageBoxTest : public ::testing::Test {
protected:
    // The application exists before anything else of the fixture.
    QApplication& m_app = TestApplication();

    void SetUp() override
    {
        SetDialogColors(kCyan, kBlack);
        // The service that was installed before is kept so that TearDown can put it back.
        m_previous = SetMessageBoxService(&m_box);
    }

    void TearDown() override
    {
        // This must happen before the fixture dies, because m_box is a member and the installed
        // pointer would outlive it.
        SetMessageBoxService(m_previous);
        // TearDown also runs when an ASSERT ended the test body early, so a box that was left open
        // is reported with the test that left it.
        EXPECT_TRUE(OpenMessageBox::All().empty()) << "a box is still open after the test";
    }

    // The call returns only when the box is closed. The script that closes it must therefore exist
    // before this is called.
    static int ShowStop(const std::string& text)
    {
        return MessageBox(nullptr, text.c_str(), S("へんっ").c_str(), MB_OK | MB_ICONHAND);
    }

    QtMessageBox m_box;
    IMessageBoxService* m_previous = nullptr;
};

// Another window of the program, with one button, shown beside the box.
class OtherWindow {
public:
    // The button is a child of the window, which deletes it, so m_button is only a borrowed
    // pointer. The click handler captures this; the unique_ptr member and the declared destructor
    // leave the class neither copyable nor movable, so that pointer stays valid.
    OtherWindow()
    {
        m_window = std::make_unique<QWidget>();
        m_button = new QPushButton(QStringLiteral("button"), m_window.get());
        auto* layout = new QVBoxLayout(m_window.get());
        layout->addWidget(m_button);
        QObject::connect(m_button, &QPushButton::clicked, [this] { ++m_clicks; });
        m_window->show();
        // gtest's ASSERT macros cannot be used in a constructor, so a window that never appears is
        // recorded here and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // The body of the destructor runs before the members are destroyed, so the window still exists
    // while its timers are removed.
    ~OtherWindow() { TimerService::KillAllTimers(m_window.get()); }

    QWidget* Window() const { return m_window.get(); }
    QPushButton* Button() const { return m_button; }
    int Clicks() const { return m_clicks; }

private:
    std::unique_ptr<QWidget> m_window;
    QPushButton* m_button;
    int m_clicks = 0;
};

struct CloseCase {
    // The name becomes the last part of the test's name, where gtest accepts only letters, digits
    // and underscores.
    const char* name;
    std::function<void(OpenMessageBox&)> close;
};

// WithParamInterface is used instead of TestWithParam because the latter would bring in a second
// ::testing::Test base beside the fixture's.
class QtMessageBoxCloseTest : public QtMessageBoxTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(QtMessageBoxCloseTest, EveryWayOfClosingGivesIdok)
{
    WhenMessageBoxOpens script(GetParam().close);
    EXPECT_EQ(ShowStop(S("ポートが開けません")), IDOK);
    // IDOK alone would not prove that the row's own way of closing was tried, so the script must
    // also have run.
    EXPECT_TRUE(script.Ran());
}

// Key_Return is the main key and Key_Enter the one on the keypad; Qt reports them separately, so
// each needs its row. The last row closes the widget directly, without going through the button,
// and still expects IDOK.
INSTANTIATE_TEST_SUITE_P(
    Rows, QtMessageBoxCloseTest,
    ::testing::Values(CloseCase{"Return", [](OpenMessageBox& box) { box.PressKey(Qt::Key_Return); }},
                      CloseCase{"Enter", [](OpenMessageBox& box) { box.PressKey(Qt::Key_Enter); }},
                      CloseCase{"Space", [](OpenMessageBox& box) { box.PressKey(Qt::Key_Space); }},
                      CloseCase{"Escape", [](OpenMessageBox& box) { box.PressKey(Qt::Key_Escape); }},
                      CloseCase{"OkClicked", [](OpenMessageBox& box) { QTest::mouseClick(box.OkButton(), Qt::LeftButton); }},
                      CloseCase{"FrameCloseButton", [](OpenMessageBox& box) { box.Widget()->close(); }}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST_F(QtMessageBoxTest, KeysThatAreNotOkLeaveTheBoxOpen)
{
    bool stillOpen = false;
    WhenMessageBoxOpens script([&](OpenMessageBox& box) {
        box.PressKey(Qt::Key_A);
        box.PressKey(Qt::Key_Tab);
        box.PressKey(Qt::Key_F1);
        // The state is read before PressOk, since afterwards the box is closed in any case.
        stillOpen = box.IsOpen();
        box.PressOk();
    });
    ShowStop(S("ポートが開けません"));
    EXPECT_TRUE(stillOpen);
}

// The type is what the caller passes to MessageBox and shownIcon is what the box must report. They
// part ways in the row without an icon flag, where MB_OK alone still has to give MB_ICONHAND.
struct ContentCase {
    const char* name;
    UINT type;
    UINT shownIcon;
};

class QtMessageBoxContentTest : public QtMessageBoxTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(QtMessageBoxContentTest, ShowsCaptionTextWithItsLineBreaksIconAndOnlyOk)
{
    const std::string text = S("ポートが開けません\n(MD-0001-E)");
    QString caption, shownText;
    UINT icon = 0;
    bool showsIcon = false;
    int buttons = 0;
    QString okText;
    int textHeight = 0, lineHeight = 0;
    WhenMessageBoxOpens script([&](OpenMessageBox& box) {
        caption = box.Caption();
        shownText = box.Text();
        icon = box.Icon();
        showsIcon = box.ShowsIcon();
        // The search goes through all levels of child widgets, so a second push button anywhere in
        // the box would raise the count above 1.
        buttons = box.Widget()->findChildren<QPushButton*>().size();
        // A missing OK button gives a text that fails the comparison below instead of a crash
        // inside the script.
        okText = box.OkButton() ? box.OkButton()->text() : QString();
        // The label is found by its object name, here and in the colour test. Renaming it in the
        // box breaks both.
        auto* label = box.Widget()->findChild<QLabel*>(QStringLiteral("text"));
        textHeight = label->height();
        // With a line spacing of 14 pixels, for example, the label must be at least 28 pixels
        // high; a label sized for one line would cut off the second.
        lineHeight = label->fontMetrics().lineSpacing();
        box.PressOk();
    });
    EXPECT_EQ(MessageBox(nullptr, text.c_str(), S("へんっ").c_str(), GetParam().type), IDOK);
    // Without this stop, a script that never ran would leave the locals at their initial values
    // and cause a string of misleading failures.
    ASSERT_TRUE(script.Ran());
    EXPECT_EQ(caption, QString::fromUtf8("へんっ"));
    EXPECT_EQ(shownText, QString::fromUtf8("ポートが開けません\n(MD-0001-E)"));
    EXPECT_GE(textHeight, 2 * lineHeight) << "both lines must be on screen";
    EXPECT_EQ(icon, GetParam().shownIcon);
    EXPECT_TRUE(showsIcon);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(okText, QStringLiteral("OK"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QtMessageBoxContentTest,
    ::testing::Values(ContentCase{"Stop", MB_OK | MB_ICONHAND, MB_ICONHAND},
                      ContentCase{"Exclamation", MB_OK | MB_ICONEXCLAMATION, MB_ICONEXCLAMATION},
                      ContentCase{"NoIconGivenShowsStop", MB_OK, MB_ICONHAND}),
    [](const ::testing::TestParamInfo<ContentCase>& info) { return info.param.name; });

// The caller gives only a text and an icon, so the caption seen here is the one that
// ShowSystemMessage supplies.
TEST_F(QtMessageBoxTest, SystemMessageUsesTheSystemCaptionAndIcon)
{
    QString caption;
    UINT icon = 0;
    WhenMessageBoxOpens script([&](OpenMessageBox& box) {
        caption = box.Caption();
        icon = box.Icon();
        box.PressOk();
    });
    EXPECT_EQ(ShowSystemMessage(S("送れない文字があります").c_str(), MessageIcon::Exclamation), IDOK);
    EXPECT_EQ(caption, QString::fromUtf8("へんっ"));
    EXPECT_EQ(icon, MB_ICONEXCLAMATION);
}

TEST_F(QtMessageBoxTest, UsesTheDialogColoursAndTheMinchoFont)
{
    QColor face, text;
    QString family;
    int pointSize = 0;
    WhenMessageBoxOpens script([&](OpenMessageBox& box) {
        auto* label = box.Widget()->findChild<QLabel*>(QStringLiteral("text"));
        face = box.Widget()->palette().color(QPalette::Window);
        text = label->palette().color(QPalette::WindowText);
        // QFontInfo names the font that was really matched, not the one asked for, so a silent
        // fallback to another family fails the test. The point size below is the requested one.
        family = QFontInfo(label->font()).family();
        pointSize = label->font().pointSize();
        box.PressOk();
    });
    ShowStop(S("ポートが開けません"));
    EXPECT_EQ(face, kCyan);
    EXPECT_EQ(text, kBlack);
    EXPECT_EQ(family, QStringLiteral("IPAMincho"));
    EXPECT_EQ(pointSize, 10);
}

TEST_F(QtMessageBoxTest, InvalidShiftJisStillShowsAndCloses)
{
    // A lead byte followed by a byte that is no trail byte, then a lead byte
    // that the end of the text cuts off.
    const char brokenShiftJis[] = "\x81\xff\x82";
    QString shown;
    WhenMessageBoxOpens script([&](OpenMessageBox& box) {
        shown = box.Text();
        box.PressOk();
    });
    EXPECT_EQ(ShowStop(brokenShiftJis), IDOK);
    // Which characters stand in for the broken bytes is left open; the text must merely not
    // vanish.
    EXPECT_FALSE(shown.isEmpty());
}

TEST_F(QtMessageBoxTest, OtherWindowKeepsItsTimersAndInputWhileTheBoxIsOpen)
{
    // The clock is declared before the window and so destroyed after it, which means the window's
    // timers are killed while the clock still exists.
    ManualClock clock;
    OtherWindow other;
    int fired = 0;
    TimerService::SetTimer(other.Window(), 1124, 100, [&](UINT) { ++fired; });

    bool enabledWhileOpen = false;
    bool noModalWidget = false;
    bool boxIsNonModal = false;
    int firedWhileOpen = 0;
    int clicksWhileOpen = 0;
    WhenMessageBoxOpens script([&](OpenMessageBox& box) {
        enabledWhileOpen = other.Window()->isEnabled() && other.Button()->isEnabled();
        noModalWidget = QApplication::activeModalWidget() == nullptr;
        boxIsNonModal = box.Widget()->windowModality() == Qt::NonModal;
        // A 100 ms timer is due at 100 and 200 within these 250 ms, so exactly two events are
        // expected.
        clock.Advance(250);
        firedWhileOpen = fired;
        // The click goes in through the window system, as a user's does, so
        // that a modal window would block it.
        ClickAsUser(other.Button());
        clicksWhileOpen = other.Clicks();
        box.PressOk();
    });
    EXPECT_EQ(ShowStop(S("ポートが開けません")), IDOK);
    ASSERT_TRUE(script.Ran());
    EXPECT_TRUE(enabledWhileOpen) << "the box must disable no window";
    EXPECT_TRUE(noModalWidget);
    EXPECT_TRUE(boxIsNonModal);
    EXPECT_EQ(firedWhileOpen, 2);
    EXPECT_EQ(clicksWhileOpen, 1);
    EXPECT_TRUE(other.Window()->isEnabled());
}

TEST_F(QtMessageBoxTest, TimerHandlerOpensASecondBoxOverTheFirst)
{
    // The send window's guard timer reports its own message while an
    // earlier message still waits: two boxes, the later on top, each closed
    // by its own OK.
    ManualClock clock;
    OtherWindow other;
    // The handler kills its timer first because ShowStop blocks inside it, and a timer goes on
    // firing until it is killed.
    TimerService::SetTimer(other.Window(), 1124, 10000, [&](UINT id) {
        TimerService::KillTimer(other.Window(), id);
        ShowStop(S("モデムが応答しません"));
    });

    std::size_t openWhileSecond = 0;
    QString secondText;
    bool firstOpenAfterSecond = false;
    WhenMessageBoxOpens first([&](OpenMessageBox& box) {
        // The inner script must be armed before the clock moves. Advance fires the handler, which
        // opens the second box and returns only once that box is closed, so second has finished
        // when Advance comes back.
        WhenMessageBoxOpens second([&](OpenMessageBox& inner) {
            openWhileSecond = OpenMessageBox::All().size();
            secondText = inner.Text();
            inner.PressOk();
        });
        clock.Advance(10000);
        EXPECT_TRUE(second.Ran());
        // Closing the later box must leave the earlier one alone.
        firstOpenAfterSecond = box.IsOpen();
        box.PressOk();
    });
    EXPECT_EQ(ShowStop(S("ポートが開けません")), IDOK);
    ASSERT_TRUE(first.Ran());
    EXPECT_EQ(openWhileSecond, 2u);
    EXPECT_EQ(secondText, QString::fromUtf8("モデムが応答しません"));
    EXPECT_TRUE(firstOpenAfterSecond);
}

TEST_F(QtMessageBoxTest, ActiveWindowGetsTheKeyboardBackAfterwards)
{
    OtherWindow other;
    other.Window()->activateWindow();
    // If the window were not active beforehand, getting the focus back would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(other.Window()));
    bool boxWasActive = false;
    WhenMessageBoxOpens script([&](OpenMessageBox& box) {
        // Activation arrives through the event loop, so it is polled for and not read once.
        boxWasActive = WaitUntil([&] { return QApplication::activeWindow() == box.Widget(); });
        box.PressOk();
    });
    ShowStop(S("ポートが開けません"));
    EXPECT_TRUE(boxWasActive);
    EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == other.Window(); }));
}

// The OK button wears the heavy black frame of the button that Enter
// clicks, as a dialog's default button does, and the box carries the
// program's icon in its caption, not the window system's generic one.
TEST_F(QtMessageBoxTest, OkWearsTheDefaultFrameAndTheBoxTheProgramIcon)
{
    QImage button;
    QImage boxIcon;
    WhenMessageBoxOpens script([&](OpenMessageBox& box) {
        button = box.OkButton()->grab().toImage();
        boxIcon = box.Widget()->windowIcon().pixmap(32, 32).toImage();
        box.PressOk();
    });
    ShowStop(S("ポートが開けません"));
    ASSERT_TRUE(script.Ran());
    // A null image has no pixels, so the loops below would count nothing and the frame check would
    // pass.
    ASSERT_FALSE(button.isNull());
    // Every pixel of the two outermost rings is black, all round.
    int light = 0;
    // On a 10 by 6 image, ring 0 is x 0 or 9 and y 0 or 5, and ring 1 is x 1 or 8 and y 1 or 4.
    // Starting at ring keeps the second pass off the outermost pixels. A grey value up to 32 still
    // counts as black.
    for (int ring = 0; ring < 2; ++ring)
        for (int x = ring; x < button.width() - ring; ++x)
            for (int y = ring; y < button.height() - ring; ++y) {
                const bool onRing = x == ring || y == ring || x == button.width() - 1 - ring
                                    || y == button.height() - 1 - ring;
                if (onRing && qGray(button.pixel(x, y)) > 32)
                    ++light;
            }
    EXPECT_EQ(light, 0) << "the OK button's frame is not heavy and black";
    // Comparing QImages also compares their formats, so both sides are brought to the same one
    // first.
    const QImage expected = LoadIconImage(109, 32).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(boxIcon.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected)
        << "the box's window icon is not the program's";
}

} // namespace
