// The send window's buttons that open the other dialogs: the send window
// is disabled while a dialog runs, the setup menu leads to the two setup
// dialogs, and after the phone book the window reloads its settings from
// the file. The dialogs are the real ones, driven from inside their loops.
#include "DialogDriver.h"
#include "templates/DialogResources.h"
#include "IconResources.h"
#include "MessageBoxRecorder.h"
#include "host/MessageLoop.h"
#include "ModalDialogs.h"
#include "OpenMessageBox.h"
#include "PagerApp.h"
#include "ProgramResources.h"
#include "ProgramTemplates.h"
#include "SendDlg.h"
#include "PlainIni.h"
#include "SettingsText.h"
#include "SjisLiteral.h"
#include "TempSettingsFile.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

namespace {

using Lines = std::vector<std::string>;

// WhenDialogOpens finds a dialog by its caption, so these must match the titles of the real
// dialogs exactly.
const char kPhoneBook[] = "ばんごうかんり";
const char kSetupMenu[] = "せってい";
const char kModemSetup[] = "モデム情報のせってい";
const char kSendSetup[] = "送信情報のせってい";
const char kAbout[] = "KOTOBEL2について";

// Drives the whole application object rather than a bare send window, because the modal dialogs
// disable the application's main window. The application owns the window; m_window is a plain
// pointer that is valid between OpenWindow and CloseProgram.
class SetupButtonsTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        ClearQuitMessage();
        SettingsText settings;
        // A stored position gives the window a known place to start from. The comment and the
        // foreign section make the whole-file comparisons cover text that the program does not
        // know.
        settings.position = std::make_pair(120, 80);
        settings.tail = "; a comment of the user's\r\n[Other]\r\nKey=Value\r\n";
        m_file.Write(S(settings.Text()));
    }

    void TearDown() override
    {
        // The table tests have already closed the program at the end of each row, so this also
        // runs on a program that is closed.
        CloseProgram();
        ClearQuitMessage();
    }

    // Starts the program's application object on the settings file: it
    // makes the send window its main window, which the modal dialogs then
    // disable while they run.
    void OpenWindow()
    {
        ASSERT_TRUE(m_app.InitInstance()) << "no other copy runs on this settings file";
        m_window = dynamic_cast<CSendDlg*>(m_app.m_pMainWnd);
        ASSERT_NE(m_window, nullptr);
        ASSERT_TRUE(m_window->HasWindow());
        ASSERT_TRUE(m_window->IsWindowVisible());
        ASSERT_NE(m_window->m_pSettings, nullptr) << "the settings are loaded";
        m_driver = std::make_unique<DialogDriver>(*m_window);
        ASSERT_TRUE(m_driver->Activate());
    }

    void CloseProgram()
    {
        // The driver refers to the window and ExitInstance deletes the window object, so the
        // driver and the plain pointer are let go first.
        m_driver.reset();
        m_window = nullptr;
        m_app.ExitInstance();
        DeletePendingObjects();
    }

    bool IsEnabled(int nID) const
    {
        CWnd* control = m_window->GetDlgItem(nID);
        return control != nullptr && control->IsWindowEnabled();
    }

    std::vector<std::string> Messages() const
    {
        return m_boxes.Utf8Texts();
    }

    // The frame's corner, not the client area's, is what the tests compare with the X and Y stored
    // in the file.
    QPoint Position() const { return m_window->GetWidget()->frameGeometry().topLeft(); }

    TempSettingsFile m_file;
    MessageBoxRecorder m_boxes;
    CPagerApp m_app{m_file.c_str()};
    CSendDlg* m_window = nullptr;
    std::unique_ptr<DialogDriver> m_driver;
};

// What a user might try on the send window while a dialog runs over it:
// every key that would do something there, clicks on its buttons, and the
// close request of its frame. None of it may reach the window.
void TryEverythingOn(CSendDlg& window)
{
    QWidget* widget = window.GetWidget();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_O, Qt::AltModifier},
        {Qt::Key_C, Qt::AltModifier},     {Qt::Key_X, Qt::AltModifier},     {Qt::Key_E, Qt::AltModifier},
        {Qt::Key_S, Qt::AltModifier},     {Qt::Key_V, Qt::AltModifier},     {Qt::Key_W, Qt::AltModifier},
    };
    for (int id : {IDOK, CSendDlg::IDC_CODE_ONLY, IDCANCEL, CSendDlg::IDC_PHONE_BOOK, CSendDlg::IDC_SETUP,
                   CSendDlg::IDC_VERSION})
        ClickAsUser(window.GetControlWidget(id));
    for (const auto& k : keys) {
        KeyAsUser(widget, k.key, k.modifiers);
        // Checked after each key, because the widget pointer is of no use once the window is
        // destroyed. The assertion leaves this helper alone, so the caller checks HasWindow again.
        ASSERT_TRUE(window.HasWindow()) << "the window took key " << k.key << " with modifiers " << k.modifiers;
    }
    widget->close();
}

// Each row opens one dialog, tries every input on the window beneath it from inside the dialog's
// loop, and then ends the dialog with Escape. The typed message enables the send button first, so
// that a click or Alt+O would have an effect if it got through.
TEST_F(SetupButtonsTest, WhileADialogRunsTheSendWindowTakesNoKeyClickOrCloseRequestAndSavesNothing)
{
    const struct {
        const char* name;
        int button;
        const char* menuKey; // the setup menu's choice on the way, or null
        const char* caption;
    } cases[] = {
        {"the phone book", CSendDlg::IDC_PHONE_BOOK, nullptr, kPhoneBook},
        {"the setup menu", CSendDlg::IDC_SETUP, nullptr, kSetupMenu},
        {"the modem setup", CSendDlg::IDC_SETUP, "M", kModemSetup},
        {"the send setup", CSendDlg::IDC_SETUP, "S", kSendSetup},
        {"the version box", CSendDlg::IDC_VERSION, nullptr, kAbout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow();
        m_driver->Type("OK");
        ASSERT_TRUE(IsEnabled(IDOK));
        const std::string before = m_file.Read();

        // Both watchers must exist before the button is clicked, since Click returns only after
        // the modal dialogs have ended. For the two setup dialogs this one answers the menu, and
        // the one below then meets the dialog that the choice opens.
        std::unique_ptr<WhenDialogOpens> menu;
        if (c.menuKey != nullptr) {
            // Qt's codes for the letter keys equal the capital letters' character codes, so "M"
            // gives Qt::Key_M and is sent as Alt+M.
            const Qt::Key key = static_cast<Qt::Key>(c.menuKey[0]);
            menu = std::make_unique<WhenDialogOpens>(kSetupMenu, [key](QWidget* dialog) {
                KeyAsUser(dialog, key, Qt::AltModifier);
            });
        }
        WhenDialogOpens dialog(c.caption, [&](QWidget* shown) {
            EXPECT_FALSE(m_window->GetWidget()->isEnabled());
            // Counted while the dialog is up, so the later comparison shows a second dialog even
            // if it opened over the first.
            const int windows = VisibleWindowCount();
            TryEverythingOn(*m_window);
            EXPECT_TRUE(m_window->HasWindow());
            EXPECT_FALSE(IsQuitPosted());
            EXPECT_TRUE(shown->isVisible()) << "the dialog still runs";
            EXPECT_EQ(VisibleWindowCount(), windows) << "no other dialog opened";
            EXPECT_EQ(m_file.Read(), before) << "nothing saved";
            // Ends the dialog's loop; without it the Click below would not return.
            KeyAsUser(shown, Qt::Key_Escape);
        });
        m_driver->Click(c.button);
        // The expectations inside the callback count for nothing if the dialog never opened, so
        // its run is checked too.
        EXPECT_TRUE(dialog.Ran());
        EXPECT_TRUE(m_window->HasWindow());
        EXPECT_TRUE(m_window->GetWidget()->isEnabled()) << "enabled again when the dialog ends";
        EXPECT_FALSE(IsQuitPosted());
        EXPECT_EQ(m_driver->TextOf(CSendDlg::IDC_CODE_LINE), "") << "no code was built";
        EXPECT_EQ(m_window->m_bSending, 0);
        EXPECT_EQ(m_file.Read(), before);
        EXPECT_EQ(Messages(), Lines{});
        // The next row starts the program afresh on the same application object, with an empty
        // message field.
        CloseProgram();
    }
}

// After the phone book the window reloads its settings from the file, but the message and the
// place on the screen must survive that. The choice made in the dialog travels through the file:
// the dialog saves it and the reload selects it.
TEST_F(SetupButtonsTest, TheEntryCurrentWhenThePhoneBookEndsIsTheRecipientAndTheWindowStaysAsItWas)
{
    OpenWindow();
    ASSERT_EQ(Position(), QPoint(120, 80));
    // The user has moved the window and typed a message.
    m_window->GetWidget()->move(200, 150);
    // The move is written to the file while events are handled, so the test waits for it before it
    // opens the dialog that leads to a reload.
    ASSERT_TRUE(WaitUntil([&] { return PlainIni(m_file.Read()).Value("位置", "X") == "200"; }));
    m_driver->Type("OK");
    ASSERT_TRUE(IsEnabled(IDOK));

    // The first entry is current at the start. Alt+L and Down make the second one current, and
    // Alt+O ends the dialog with a save.
    WhenDialogOpens phoneBook(kPhoneBook, [](QWidget* dialog) {
        KeyAsUser(dialog, Qt::Key_L, Qt::AltModifier);
        KeyAsUser(dialog, Qt::Key_Down);
        KeyAsUser(dialog, Qt::Key_O, Qt::AltModifier);
    });
    m_driver->Click(CSendDlg::IDC_PHONE_BOOK);
    ASSERT_TRUE(phoneBook.Ran());

    EXPECT_EQ(PlainIni(m_file.Read()).Value("登録情報", "最終コール番号"), "02") << "the dialog saved";
    // The file counts entries from 1 and the list from 0, so the stored "02" is index 1 here.
    EXPECT_EQ(m_window->SendDlgItemMessage(CSendDlg::IDC_RECIPIENT, CB_GETCURSEL), 1);
    EXPECT_EQ(m_driver->TextOf(CSendDlg::IDC_NUMBER), "0309876543");
    EXPECT_EQ(m_driver->TextOf(CSendDlg::IDC_CARRIER), "TOKYO TELE-MESSAGE");
    EXPECT_EQ(Position(), QPoint(200, 150));
    EXPECT_EQ(m_driver->TextOf(CSendDlg::IDC_MESSAGE), "OK") << "the message is kept";
    // The reload leaves both buttons off although a message and a recipient are there; the next
    // change of the text turns them on again.
    EXPECT_FALSE(IsEnabled(IDOK));
    EXPECT_FALSE(IsEnabled(CSendDlg::IDC_CODE_ONLY));
    EXPECT_EQ(m_driver->FocusedId(), CSendDlg::IDC_MESSAGE);
    m_driver->Type("!");
    EXPECT_TRUE(IsEnabled(IDOK)) << "enabled again once the text changes";
    EXPECT_EQ(Messages(), Lines{});
}

// The dialog works on the send window's own record, so Escape alone does not undo the new entry.
// What drops it is the reload from the file, which was never written.
TEST_F(SetupButtonsTest, EscapeInThePhoneBookDiscardsEveryChangeOnceTheWindowHasReloaded)
{
    OpenWindow();
    const std::string before = m_file.Read();
    // Set inside the dialog: the book starts with two entries, so a third node in the list proves
    // that the addition took place before Escape discarded it.
    bool added = false;
    WhenDialogOpens phoneBook(kPhoneBook, [&](QWidget* dialog) {
        KeyAsUser(dialog, Qt::Key_W, Qt::AltModifier);
        TypeAsUser(dialog, QString::fromUtf8("たなか"));
        KeyAsUser(dialog, Qt::Key_N, Qt::AltModifier);
        TypeAsUser(dialog, QString::fromUtf8("0311112222"));
        KeyAsUser(dialog, Qt::Key_A, Qt::AltModifier);
        // The dialog changed the send window's record in place.
        added = m_window->m_pSettings->GetFirstEntry()->lpNext->lpNext != nullptr;
        KeyAsUser(dialog, Qt::Key_Escape);
    });
    m_driver->Click(CSendDlg::IDC_PHONE_BOOK);
    ASSERT_TRUE(phoneBook.Ran());
    EXPECT_TRUE(added);
    EXPECT_EQ(m_window->SendDlgItemMessage(CSendDlg::IDC_RECIPIENT, CB_GETCOUNT), 2);
    EXPECT_EQ(m_window->SendDlgItemMessage(CSendDlg::IDC_RECIPIENT, CB_GETCURSEL), 0);
    EXPECT_EQ(m_driver->TextOf(CSendDlg::IDC_RECIPIENT), "やまだ");
    EXPECT_EQ(m_file.Read(), before);
    EXPECT_EQ(Messages(), Lines{});
}

// A reload that fails leaves a record that is only partly read, and saving it would overwrite the
// file. The test therefore compares the file with the broken text, not with what it held at the
// start.
TEST_F(SetupButtonsTest, AFailedReloadAfterThePhoneBookEndsTheProgramWithoutSaving)
{
    OpenWindow();
    // Has a port but no initialisation command, line type or other section, so the modem part is
    // the first to be refused.
    const std::string broken = S("[モデム情報]\r\nポート=COM1\r\n");
    // While the phone book is open, another program breaks the file.
    WhenDialogOpens phoneBook(kPhoneBook, [&](QWidget* dialog) {
        // Must be written before Escape, since the reload follows as soon as the dialog has ended.
        m_file.Write(broken);
        KeyAsUser(dialog, Qt::Key_Escape);
    });
    // While the reload's message is shown, the user tries to end the
    // program the usual way, which would save the half-read record.
    m_boxes.OnNextBox([&] {
        // These inputs come while the box is still open, when the reload has failed but the window
        // has not yet been destroyed.
        KeyAsUser(m_window->GetWidget(), Qt::Key_Escape);
        m_window->GetWidget()->close();
    });
    m_driver->Click(CSendDlg::IDC_PHONE_BOOK);
    ASSERT_TRUE(phoneBook.Ran());
    // Exactly one text: the attempts to close the window brought up no further box.
    EXPECT_EQ(Messages(), Lines{"モデム情報がへんだよぉ。"});
    EXPECT_FALSE(m_window->HasWindow());
    EXPECT_TRUE(IsQuitPosted());
    EXPECT_EQ(m_file.Read(), broken);
}

// Unlike Escape in the menu, a menu that cannot be created is fatal: one error box, then the
// window is destroyed and a quit message posted, with the file left alone.
TEST_F(SetupButtonsTest, ASetupMenuThatCannotBeShownEndsTheProgramWithoutSaving)
{
    OpenWindow();
    const std::string before = m_file.Read();
    // The menu's template cannot be loaded; every other one can.
    SetDialogResources({[](int id, DialogTemplate& out, std::string* error) {
                            // Refuses the one template under test and passes every other id on to
                            // the real loader.
                            if (id == 111) {
                                if (error != nullptr)
                                    *error = "withheld by the test";
                                return false;
                            }
                            return LoadDialogTemplate(id, out, error);
                        },
                        LoadIconImage});
    m_driver->Click(CSendDlg::IDC_SETUP);
    // Puts the real resources back before anything is checked, so that later tests do not inherit
    // the refusing loader.
    InstallProgramResources();
    EXPECT_EQ(Messages(), Lines{"ダイアログボックスが表示できなかったよ(B4-0001-E)。\n"});
    EXPECT_EQ(m_boxes.Messages().at(0).Icon(), MB_ICONHAND);
    EXPECT_FALSE(m_window->HasWindow());
    EXPECT_TRUE(IsQuitPosted());
    EXPECT_EQ(m_file.Read(), before);
}

// The menu closes before the chosen dialog opens, so the two are never on the screen together.
// Escape and Enter both end the menu without a choice.
TEST_F(SetupButtonsTest, TheSetupMenuOpensTheChosenSetupDialogOrNothing)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* next; // the dialog that opens after the menu, or null
    } cases[] = {
        {"Escape", Qt::Key_Escape, Qt::NoModifier, nullptr},
        {"Enter on \"やめる(&X)\"", Qt::Key_Return, Qt::NoModifier, nullptr},
        {"Alt+M", Qt::Key_M, Qt::AltModifier, kModemSetup},
        {"Alt+S", Qt::Key_S, Qt::AltModifier, kSendSetup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow();
        WhenDialogOpens menu(kSetupMenu, [&](QWidget* dialog) { KeyAsUser(dialog, c.key, c.modifiers); });
        std::unique_ptr<WhenDialogOpens> next;
        if (c.next != nullptr) {
            next = std::make_unique<WhenDialogOpens>(c.next, [&](QWidget* dialog) {
                // The send window and the setup dialog make 2; a menu still visible would make it
                // 3.
                EXPECT_EQ(VisibleWindowCount(), 2) << "the menu has gone";
                KeyAsUser(dialog, Qt::Key_Escape);
            });
        }
        m_driver->Click(CSendDlg::IDC_SETUP);
        EXPECT_TRUE(menu.Ran());
        if (next) {
            EXPECT_TRUE(next->Ran());
        }
        // Just the send window is left, which in the rows without a next dialog also shows that
        // none stayed open.
        EXPECT_EQ(VisibleWindowCount(), 1);
        EXPECT_TRUE(m_window->HasWindow());
        EXPECT_EQ(Messages(), Lines{});
        CloseProgram();
    }
}

} // namespace
