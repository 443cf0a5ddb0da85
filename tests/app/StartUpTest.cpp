// The start and the end of the program: the application object with the
// send window on real settings files in a temporary folder, the recipient
// list, the rule that enables the send and code-only buttons, and the
// window's position across a restart.
#include "DialogDriver.h"
#include "MessageBoxRecorder.h"
#include "host/MessageLoop.h"
#include "ModalDialogs.h"
#include "PagerApp.h"
#include "SendDlg.h"
#include "SingleInstance.h"
#include "PlainIni.h"
#include "Settings.h"
#include "SettingsText.h"
#include "SjisLiteral.h"
#include "TempSettingsFile.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <fstream>
#include <iterator>
#include <memory>

namespace {

using Lines = std::vector<std::string>;

// What the number and carrier fields show without a current entry: 39 spaces, not an empty text.
const std::string kBlank(39, ' ');

// Holds the file and the box recorder but no window. Each test builds either the full application
// or, through Open, a send window of its own, which is destroyed when the test body ends and so
// before TearDown deletes the pending objects.
class StartUpTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        ClearQuitMessage();
    }

    void TearDown() override
    {
        DeletePendingObjects();
        ClearQuitMessage();
    }

    void Write(const SettingsText& settings) { m_file.Write(S(settings.Text())); }

    std::unique_ptr<CSendDlg> Open()
    {
        // Creates the window without an application object; the caller owns it and must let it go
        // before it opens the next one.
        auto window = std::make_unique<CSendDlg>(m_file.c_str());
        EXPECT_TRUE(window->HasWindow());
        return window;
    }

    std::vector<std::string> Messages() const
    {
        return m_boxes.Utf8Texts();
    }

    static bool IsEnabled(CSendDlg& window, int nID)
    {
        CWnd* control = window.GetDlgItem(nID);
        return control != nullptr && control->IsWindowEnabled();
    }

    static bool AnyWindowVisible() { return VisibleWindowCount() > 0; }

    TempSettingsFile m_file;
    MessageBoxRecorder m_boxes;
};

// Covers a refusal in each of the three parts of the settings, modem, sending and phone book, each
// with its own message. Every row also checks that the failed start left the file as it was, or
// still missing.
TEST_F(StartUpTest, WithoutAUsableSettingsFileTheProgramShowsWhyAndEndsWithoutAWindowOrAWrite)
{
    SettingsText noSendWait;
    noSendWait.tokyoWait = 32767;
    SettingsText initError;
    initError.init = "ERROR";
    SettingsText shortBook;
    shortBook.book.pop_back();
    // Text() writes the count that matches the book, here 01 after the removal. Changing it to 02
    // makes the file promise an entry that it does not hold. The search must find the key, since
    // replace throws when its position lies past the end.
    const std::string shortBookText = [&] {
        std::string text = shortBook.Text();
        const std::string counted = "登録数=01";
        text.replace(text.find(counted), counted.size(), "登録数=02");
        return text;
    }();
    const struct {
        const char* name;
        bool exists;
        std::string utf8;
        std::string message;
    } cases[] = {
        {"no file", false, "", "モデム情報がへんだよぉ。"},
        {"an empty file", true, "", "モデム情報がへんだよぉ。"},
        {"the initialisation command ERROR", true, initError.Text(), "モデム情報がへんだよぉ。"},
        {"a Tokyo Telemessage wait of 32767", true, noSendWait.Text(), "送信情報がへんだよぉ。"},
        {"two entries counted, one there", true, shortBookText, "登録情報がへんだよぉ。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by the rows, so the last row's message has to go before this
        // row's is compared.
        m_boxes.Clear();
        if (c.exists)
            m_file.Write(S(c.utf8));
        else
            m_file.Remove();
        const std::string before = m_file.Read();

        CPagerApp app(m_file.c_str());
        // A start with bad settings still returns true: the main window object exists without a
        // window, and the quit message that has been posted ends the program.
        ASSERT_TRUE(app.InitInstance()) << "no other copy runs on this settings file";
        ASSERT_NE(AfxGetMainWnd(), nullptr);
        EXPECT_FALSE(AfxGetMainWnd()->HasWindow());
        EXPECT_FALSE(AnyWindowVisible());
        EXPECT_TRUE(IsQuitPosted());
        // The posted quit message lets Run return at once, without any input from the test.
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(AfxGetMainWnd(), nullptr) << "ExitInstance deleted the window object";
        EXPECT_EQ(Messages(), Lines{c.message});
        EXPECT_EQ(m_file.Exists(), c.exists);
        EXPECT_EQ(m_file.Read(), before);
    }
}

// Goes through a whole run of the program: start, message loop, a choice by the user, exit and
// save. The foreign comment and section in the file must come through the save.
TEST_F(StartUpTest, TheProgramShowsTheSendWindowAndOnItsExitButtonSavesTheChosenRecipient)
{
    SettingsText settings;
    settings.lastCalled = 1;
    settings.tail = "; a comment of the user's\r\n[Other]\r\nKey=Value\r\n";
    Write(settings);

    CPagerApp app(m_file.c_str());
    ASSERT_TRUE(app.InitInstance()) << "no other copy runs on this settings file";
    auto* window = dynamic_cast<CSendDlg*>(AfxGetMainWnd());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_FALSE(IsQuitPosted());
    // The settings are loaded: the last-called recipient is the current one.
    ASSERT_NE(window->m_pSettings, nullptr);
    // The file's 1 means the first entry, which is index 0 in the record.
    EXPECT_EQ(window->m_pSettings->GetCurrentIndex(), 0);
    const QPalette palette = window->GetWidget()->palette();
    EXPECT_EQ(palette.color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_EQ(palette.color(QPalette::WindowText), QColor(0, 0, 0));

    // Once the loop runs, the user picks the second recipient and presses
    // "おしまい(&X)".
    bool clicked = false;
    // Run blocks until the program ends, so the user's actions are queued beforehand and carried
    // out by the loop itself. The driver lives inside the callback and is gone before Run deletes
    // the window object.
    QTimer::singleShot(0, [&] {
        DialogDriver driver(*window);
        ASSERT_TRUE(driver.Activate());
        driver.Key(Qt::Key_W, Qt::AltModifier);
        driver.Key(Qt::Key_Down);
        EXPECT_EQ(driver.TextOf(CSendDlg::IDC_NUMBER), "0309876543");
        driver.Click(IDCANCEL);
        // Reached only if the steps above ran to the end; checked after Run, since a callback that
        // stopped early would leave it false.
        clicked = true;
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(Messages(), Lines{});
    const std::string bytes = m_file.Read();
    // Index 1 is saved as position 2, written with two digits.
    EXPECT_EQ(PlainIni(bytes).Value("登録情報", "最終コール番号"), "02");
    EXPECT_EQ(PlainIni(bytes).Value("登録情報", "登録数"), "02");
    EXPECT_EQ(PlainIni(bytes).Value("送信情報", "TOKYO TELE-MESSAGE WAIT"), "02");
    EXPECT_NE(bytes.find("; a comment of the user's\r\n"), std::string::npos);
    EXPECT_EQ(PlainIni(bytes).Value("Other", "Key"), "Value");
}

// Checks the settings file that ships as the default, first as bytes and then by starting a window
// on it. An empty phone book must count as valid settings, not as an error.
TEST_F(StartUpTest, TheDefaultSettingsFileStartsTheProgramWithAnEmptyPhoneBook)
{
    std::ifstream in(DEFAULT_SETTINGS_FILE, std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as the declaration
    // of a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            // The test for i > 0 comes first, so that a line feed as the very first byte fails the
            // check rather than reading before the text.
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a bare LF at byte " << i;
            ++lineEnds;
        }
    }
    EXPECT_EQ(lineEnds, 12u);
    EXPECT_EQ(PlainIni(bytes).Value("モデム情報", "初期化コマンド"), "ATZ");
    EXPECT_EQ(PlainIni(bytes).Value("モデム情報", "回線タイプ"), "TONE");
    EXPECT_EQ(PlainIni(bytes).Value("登録情報", "登録数"), "00");

    // The bytes go in as they were read; they are already in the file's encoding, so S() is not
    // applied.
    m_file.Write(bytes);
    auto window = Open();
    EXPECT_EQ(Messages(), Lines{});
    EXPECT_EQ(window->SendDlgItemMessage(CSendDlg::IDC_RECIPIENT, CB_GETCOUNT), 0);
    EXPECT_EQ(window->GetWidget()->frameGeometry().topLeft(), QPoint(0, 0));
}

// Checks both ways a recipient becomes current: from the stored position at the start and by the
// keyboard afterwards.
TEST_F(StartUpTest, TheChosenRecipientShowsItsNumberAndCarrier)
{
    SettingsText settings;
    // Position 2 in the file is the second entry, so the list is expected to select index 1.
    settings.lastCalled = 2;
    Write(settings);
    auto window = Open();
    DialogDriver driver(*window);
    EXPECT_EQ(window->SendDlgItemMessage(CSendDlg::IDC_RECIPIENT, CB_GETCOUNT), 2);
    EXPECT_EQ(window->SendDlgItemMessage(CSendDlg::IDC_RECIPIENT, CB_GETCURSEL), 1);
    EXPECT_EQ(driver.TextOf(CSendDlg::IDC_RECIPIENT), "すずき");
    EXPECT_EQ(driver.TextOf(CSendDlg::IDC_NUMBER), "0309876543");
    EXPECT_EQ(driver.TextOf(CSendDlg::IDC_CARRIER), "TOKYO TELE-MESSAGE");
    // The message field has the focus before the driver activates the window or sends a key, so
    // the user can type at once.
    EXPECT_EQ(driver.FocusedId(), CSendDlg::IDC_MESSAGE);
    ASSERT_TRUE(driver.Activate());
    // Alt+W moves the focus to the recipient list, where Up goes from the second entry to the
    // first.
    driver.Key(Qt::Key_W, Qt::AltModifier);
    driver.Key(Qt::Key_Up);
    EXPECT_EQ(driver.TextOf(CSendDlg::IDC_NUMBER), "0301234567");
    EXPECT_EQ(driver.TextOf(CSendDlg::IDC_CARRIER), "NTT DOCOMO");
}

// Two files leave the list without a selection: one with no entries, and one whose stored position
// 5 lies past its single entry. They differ in the buttons, which stay off in the first case but
// come on after typing in the second.
TEST_F(StartUpTest, WithoutACurrentEntryTheNumberAndCarrierAreBlank)
{
    const struct {
        const char* name;
        std::vector<Recipient> book;
        int lastCalled;
        bool buttonsAfterTyping;
    } cases[] = {
        {"an empty phone book", {}, 0, false},
        {"a stored recipient past the end", {{"やまだ", "0301234567", CARRIER_DOCOMO}}, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rows expect an empty list of messages, so nothing may be left over from the row
        // before.
        m_boxes.Clear();
        SettingsText settings;
        settings.book = c.book;
        settings.lastCalled = c.lastCalled;
        Write(settings);
        auto window = Open();
        DialogDriver driver(*window);
        ASSERT_TRUE(driver.Activate());
        EXPECT_EQ(window->SendDlgItemMessage(CSendDlg::IDC_RECIPIENT, CB_GETCOUNT),
                  static_cast<LRESULT>(c.book.size()));
        // CB_ERR is the list's answer for no selection, whether it is empty or not.
        EXPECT_EQ(window->SendDlgItemMessage(CSendDlg::IDC_RECIPIENT, CB_GETCURSEL), CB_ERR);
        EXPECT_EQ(driver.TextOf(CSendDlg::IDC_NUMBER), kBlank);
        EXPECT_EQ(driver.TextOf(CSendDlg::IDC_CARRIER), kBlank);
        driver.Type("OK");
        EXPECT_EQ(IsEnabled(*window, 1), c.buttonsAfterTyping);
        EXPECT_EQ(IsEnabled(*window, 3), c.buttonsAfterTyping);
        // Pressed, they do nothing: there is no entry to code for.
        if (c.buttonsAfterTyping) {
            driver.Click(CSendDlg::IDC_CODE_ONLY);
            driver.Click(IDOK);
        }
        // No code, no send under way and an unchanged button caption show that the presses above
        // had no effect.
        EXPECT_EQ(driver.TextOf(CSendDlg::IDC_CODE_LINE), "");
        EXPECT_EQ(window->m_bSending, 0);
        EXPECT_EQ(driver.TextOf(IDOK), "おくる(&O)");
        EXPECT_EQ(Messages(), Lines{});
    }
}

// The buttons are set again when the message text changes, not when a recipient is chosen. The
// steps keep to an order that shows this: message first, then recipient, then another change of
// the message.
TEST_F(StartUpTest, SendAndCodeOnlyAreEnabledOnlyWhileAMessageIsTypedAndARecipientChosen)
{
    SettingsText settings;
    // 0 stands for no recipient, so the book has two entries but none is current at the start.
    settings.lastCalled = 0;
    Write(settings);
    auto window = Open();
    DialogDriver driver(*window);
    ASSERT_TRUE(driver.Activate());
    // Asks the window anew on every call and gives the state of the send button first, then that
    // of the code-only button.
    const auto buttons = [&] { return std::make_pair(IsEnabled(*window, 1), IsEnabled(*window, 3)); };
    const auto off = std::make_pair(false, false);
    const auto on = std::make_pair(true, true);

    EXPECT_EQ(buttons(), off) << "at start";
    driver.Type("A");
    EXPECT_EQ(buttons(), off) << "a message, no recipient";
    driver.Key(Qt::Key_W, Qt::AltModifier);
    // With nothing selected, Down picks the first entry.
    driver.Key(Qt::Key_Down);
    ASSERT_EQ(driver.TextOf(CSendDlg::IDC_RECIPIENT), "やまだ");
    EXPECT_EQ(buttons(), off) << "choosing a recipient leaves the buttons alone";
    driver.Key(Qt::Key_M, Qt::AltModifier);
    // Puts the caret behind the "A", so that the "B" is added to it and the message becomes "AB".
    driver.Key(Qt::Key_End);
    driver.Type("B");
    EXPECT_EQ(buttons(), on) << "the text changed with a recipient chosen";
    // Two presses for the two characters; the message is empty only after the second.
    driver.Key(Qt::Key_Backspace);
    driver.Key(Qt::Key_Backspace);
    EXPECT_EQ(buttons(), off) << "an empty message";
}

// Opens the window twice on one file. The position is not written by the test in between, so the
// second window can know 200, 150 only from what the first one saved.
TEST_F(StartUpTest, TheWindowStandsWhereItWasLeftAfterARestart)
{
    const struct {
        const char* name;
        std::optional<std::pair<int, int>> stored;
        QPoint at;
    } cases[] = {
        {"a stored position", std::make_pair(120, 80), QPoint(120, 80)},
        {"no position in the file", std::nullopt, QPoint(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsText settings;
        settings.position = c.stored;
        Write(settings);
        {
            // The inner block ends the first window's life before the second is opened; the
            // driver, declared later, is destroyed before the window it refers to.
            auto window = Open();
            DialogDriver driver(*window);
            ASSERT_TRUE(driver.Activate());
            EXPECT_EQ(window->GetWidget()->frameGeometry().topLeft(), c.at);
            // The user moves the window: the file has the position at once.
            window->GetWidget()->move(200, 150);
            // The write follows the move when events are handled, hence the wait. It waits for Y,
            // and X is then read once.
            EXPECT_TRUE(WaitUntil([&] { return PlainIni(m_file.Read()).Value("位置", "Y") == "150"; }));
            EXPECT_EQ(PlainIni(m_file.Read()).Value("位置", "X"), "200");
            driver.Click(IDCANCEL);
            EXPECT_FALSE(window->HasWindow());
        }
        // The exit button ends the program, so its pending objects and its quit message are
        // cleared before the restart.
        DeletePendingObjects();
        ClearQuitMessage();
        auto window = Open();
        DialogDriver driver(*window);
        ASSERT_TRUE(driver.Activate());
        EXPECT_EQ(window->GetWidget()->frameGeometry().topLeft(), QPoint(200, 150));
        EXPECT_EQ(Messages(), Lines{});
    }
}

// A position stored on a larger screen, or a wrapped-around one, would put
// the window where the user cannot reach it: it comes up on the screen.
TEST_F(StartUpTest, AWindowStoredOffTheScreenComesUpOnIt)
{
    // Past the right and bottom edges, past the left and top edges, and off to the left at a
    // height that would be visible.
    const std::pair<int, int> stored[] = {{5000, 5000}, {-30000, -31073}, {-5000, 100}};
    for (const auto& position : stored) {
        SCOPED_TRACE(testing::Message() << position.first << ", " << position.second);
        SettingsText settings;
        settings.position = position;
        Write(settings);
        auto window = Open();
        DialogDriver driver(*window);
        ASSERT_TRUE(driver.Activate());
        const QRect frame = window->GetWidget()->frameGeometry();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Both upper corners have to lie in the area that is free of task bars, which puts the
        // full width of the caption within reach.
        EXPECT_TRUE(screen.contains(frame.topLeft())) << frame.x() << ", " << frame.y();
        EXPECT_TRUE(screen.contains(frame.topRight())) << "the whole caption can be reached";
        driver.Click(IDCANCEL);
        DeletePendingObjects();
        ClearQuitMessage();
    }
}

// A stored position is kept exactly while a part of the caption bar at least
// 40 pixels wide lies on the screen, and moved only otherwise; the start
// never writes the file, whether the window was moved or not.
TEST_F(StartUpTest, AStoredPositionIsKeptWhileTheCaptionCanBeTakenAndTheStartWritesNothing)
{
    // The edges in the table are worked out from the real screen, so the rows hold whatever size
    // the platform gives it.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::right() is the last column inside, so right() + 1 is the first one outside. On a
    // screen 800 pixels wide that is 800: x = 760 leaves columns 760 to 799, which are 40 pixels,
    // and the position is kept; x = 761 leaves 39 and the window is moved. In the same way
    // bottom() + 1 puts the whole caption just below the screen.
    const struct {
        const char* name;
        int x, y;
        bool kept;
    } cases[] = {
        {"most of the caption left of the screen", -50, 100, true},
        {"a little above the screen", 100, -8, true},
        {"40 pixels of the caption at the right edge", screen.right() + 1 - 40, 100, true},
        {"39 pixels at the right edge", screen.right() + 1 - 39, 100, false},
        {"far to the left", -5000, 100, false},
        {"below the screen", 100, screen.bottom() + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsText settings;
        settings.position = std::make_pair(c.x, c.y);
        Write(settings);
        // Read back after the write, so that the comparison is between bytes of the file and not
        // with the text it was made from.
        const std::string before = m_file.Read();
        auto window = Open();
        DialogDriver driver(*window);
        ASSERT_TRUE(driver.Activate());
        const QPoint at = window->GetWidget()->frameGeometry().topLeft();
        if (c.kept)
            EXPECT_EQ(at, QPoint(c.x, c.y));
        else
            EXPECT_NE(at, QPoint(c.x, c.y));
        // A move is saved while events are handled, so a write caused by the start would come
        // about here, before the file is compared.
        QApplication::processEvents();
        EXPECT_EQ(m_file.Read(), before) << "the start wrote the file";
        // Destroys the window directly rather than through the exit button, which would save the
        // settings.
        window->DestroyWindow();
        DeletePendingObjects();
        ClearQuitMessage();
    }

    // Without a stored position the window goes to 0, 0, and the file
    // stays without one until the user moves the window.
    Write(SettingsText{});
    const std::string before = m_file.Read();
    auto window = Open();
    DialogDriver driver(*window);
    ASSERT_TRUE(driver.Activate());
    // Gives a delayed write its chance here too; the file must not gain a position of 0, 0.
    QApplication::processEvents();
    EXPECT_EQ(m_file.Read(), before) << "the start wrote the file";
}

// While another copy holds the settings file's folder, a start says so and
// ends at once: no window, nothing read or written.
TEST_F(StartUpTest, ASecondCopyOnTheSameSettingsFileSaysSoAndEndsWithoutTouchingIt)
{
    // A valid file, so that the refusal can come only from the other copy and not from the
    // settings.
    Write(SettingsText{});
    const std::string before = m_file.Read();
    // Takes the place of the running copy for as long as the test lasts, so it must be there
    // before the application starts.
    SingleInstance running(m_file.Path());
    ASSERT_TRUE(running.IsFirst());

    CPagerApp app(m_file.c_str());
    // False here, where bad settings give true: no main window object is created and there is no
    // loop to run, so the test calls ExitInstance itself instead of Run.
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_FALSE(AnyWindowVisible());
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(Messages(), Lines{"このフォルダのKOTOBEL2はもう動いてるよぉ。(AP-0001-E)"});
    // The second start does more than show its message: it leaves a request that the first copy
    // collects to bring up its window.
    EXPECT_TRUE(running.TakeRaiseRequests()) << "the running copy was asked for its window";
    EXPECT_EQ(m_file.Read(), before);
}

} // namespace
