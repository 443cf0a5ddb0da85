// Control operations by id and the notifications they send (or do not
// send), on real widgets.
#include "HostTest.h"

#include "controls/DialogEdit.h"
#include "controls/DialogScrollBar.h"
#include "controls/ItemSearch.h"
#include "ManualClock.h"
#include "SjisLiteral.h"
#include "WindowSystem.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <cstring>

namespace {

// Most controls come in pairs that differ in the style under test: edit 100 scrolls sideways and
// 104 does not, combo box 201 sorts and 200 does not, list box 300 has LBS_NOTIFY and 301 lacks
// it. Scroll bar 400 is tall, 401 short. Ids and start texts are repeated in the tests, so change
// them together.
const std::string kControls =
    "control 100 Edit \"\" 5 5 100 12 WS_CHILD|WS_VISIBLE|ES_AUTOHSCROLL|WS_BORDER|WS_TABSTOP\n"
    "control 104 Edit \"start\" 110 5 60 12 WS_CHILD|WS_VISIBLE|WS_BORDER|WS_TABSTOP\n"
    "control 105 Edit \"\" 110 20 60 12 WS_CHILD|WS_VISIBLE|ES_READONLY|ES_AUTOHSCROLL|WS_BORDER|WS_TABSTOP\n"
    "control 101 AutoRadioButton \"&Tone\" 5 20 50 10 WS_CHILD|WS_VISIBLE|BS_AUTORADIOBUTTON|WS_GROUP|WS_TABSTOP\n"
    "control 102 AutoRadioButton \"&Pulse\" 55 20 50 10 WS_CHILD|WS_VISIBLE|BS_AUTORADIOBUTTON\n"
    "control 200 ComboBox \"\" 5 35 80 60 WS_CHILD|WS_VISIBLE|CBS_DROPDOWNLIST|WS_VSCROLL|WS_TABSTOP|WS_GROUP\n"
    "control 201 ComboBox \"\" 90 35 80 60 WS_CHILD|WS_VISIBLE|CBS_DROPDOWNLIST|CBS_SORT|WS_VSCROLL|WS_TABSTOP\n"
    "control 300 ListBox \"\" 5 52 80 40 WS_CHILD|WS_VISIBLE|LBS_NOTIFY|WS_VSCROLL|WS_BORDER|WS_TABSTOP\n"
    "control 301 ListBox \"\" 90 52 80 40 WS_CHILD|WS_VISIBLE|WS_VSCROLL|WS_BORDER|WS_TABSTOP\n"
    "control 400 ScrollBar \"\" 180 5 10 60 WS_CHILD|WS_VISIBLE|SBS_VERT|WS_TABSTOP\n"
    "control 401 ScrollBar \"\" 180 70 10 14 WS_CHILD|WS_VISIBLE|SBS_VERT\n"
    "control 1 PushButton \"&OK\" 5 100 40 14 WS_CHILD|WS_VISIBLE|BS_DEFPUSHBUTTON|WS_TABSTOP|WS_GROUP\n";

// Gives each test a created, active dialog with an empty log. The checks compare whole logs, so a
// notification too many fails a test just as a missing one does.
class ControlsTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        m_dialog = std::make_unique<RecordingDialog>(ParseTestTemplate(TestDialog(kControls, 200, 120)));
        // Keeps the dialog open when OK or Cancel is handled, so that a test can send IDOK and
        // still use the dialog and its log afterwards.
        m_dialog->m_bEndOnOkCancel = false;
        ASSERT_TRUE(m_dialog->Create(0));
        m_driver = std::make_unique<DialogDriver>(*m_dialog);
        // The window must be active before the tests set the focus and send keys to its controls.
        ASSERT_TRUE(m_driver->Activate());
        // Drops what creation and activation logged, such as "init", so that each test compares
        // just its own lines.
        m_dialog->ClearLog();
    }

    // Serves combo boxes and list boxes alike: the caller passes CB_ADDSTRING or LB_ADDSTRING to
    // suit the control, and the text travels as a pointer in lParam.
    void AddItems(int id, UINT message, const std::vector<std::string>& items)
    {
        for (const std::string& item : items)
            m_dialog->SendDlgItemMessage(id, message, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }

    // The search begins after index start and wraps round, so start itself is tried last. A start
    // of -1 goes through the unsigned WPARAM and means from the first item.
    LRESULT Find(int id, UINT message, int start, const std::string& text)
    {
        return m_dialog->SendDlgItemMessage(id, message, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text.c_str()));
    }

    // Gives null when the control is not a DialogEdit. The callers use the result unchecked, so
    // pass only ids of edits in the template.
    DialogEdit* Edit(int id) { return dynamic_cast<DialogEdit*>(m_driver->Control(id)); }

    std::unique_ptr<RecordingDialog> m_dialog;
    // Declared after m_dialog and therefore destroyed before it, as the driver is built on a
    // reference to the dialog.
    std::unique_ptr<DialogDriver> m_driver;
};

TEST_F(ControlsTest, CreationSendsNoNotification)
{
    // A dialog of its own is needed because SetUp has already cleared the log of the fixture's
    // dialog. Edit 104 has a start text, and even that must not be announced.
    RecordingDialog fresh(ParseTestTemplate(TestDialog(kControls, 200, 120)));
    ASSERT_TRUE(fresh.Create(0));
    EXPECT_EQ(fresh.LogOf("command"), Lines{});
    char text[16];
    EXPECT_EQ(fresh.GetDlgItemText(104, text, sizeof text), 5);
    EXPECT_STREQ(text, "start");
}

TEST_F(ControlsTest, SettingAnEditsTextSendsEnChangeBeforeItReturns)
{
    // The cases share one dialog and run in order: SetDlgItemInt leaves "75" in edit 100, which
    // the last case then selects whole and replaces with nothing. Setting the same text again
    // counts as a change too. The 768 in the log is EN_CHANGE (0x300).
    const struct {
        const char* name;
        int id;
        std::function<void(CDialog&)> change;
    } cases[] = {
        {"SetDlgItemText", 100, [](CDialog& d) { d.SetDlgItemText(100, "abc"); }},
        {"SetDlgItemText with the same text", 104, [](CDialog& d) { d.SetDlgItemText(104, "start"); }},
        {"SetDlgItemInt", 100, [](CDialog& d) { d.SetDlgItemInt(100, 75, FALSE); }},
        {"EM_SETSEL and EM_REPLACESEL", 100,
         [](CDialog& d) {
             d.SendDlgItemMessage(100, EM_SETSEL, 0, -1);
             d.SendDlgItemMessage(100, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(""));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialog->ClearLog();
        c.change(*m_dialog);
        EXPECT_EQ(m_dialog->LogOf("command"), Lines{"command " + std::to_string(c.id) + " 768"});
    }
}

TEST_F(ControlsTest, TypingSendsEnChangePerCharacter)
{
    m_dialog->GetDlgItem(100)->SetFocus();
    m_driver->Type(QStringLiteral("ab"));
    EXPECT_EQ(m_dialog->LogOf("command"), (Lines{"command 100 768", "command 100 768"}));
    EXPECT_EQ(m_driver->TextOf(100), "ab");
}

TEST_F(ControlsTest, EmSetSelAndEmReplaceSelReplaceTheSelection)
{
    m_dialog->SetDlgItemText(100, "hello world");
    // Positions 0 to 5 cover "hello", so the space after it survives. The later 0 to -1 selects
    // the whole text, and replacing that with "" empties the edit.
    m_dialog->SendDlgItemMessage(100, EM_SETSEL, 0, 5);
    m_dialog->SendDlgItemMessage(100, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("goodbye"));
    EXPECT_EQ(m_driver->TextOf(100), "goodbye world");
    m_dialog->SendDlgItemMessage(100, EM_SETSEL, 0, -1);
    m_dialog->SendDlgItemMessage(100, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(""));
    EXPECT_EQ(m_driver->TextOf(100), "");
}

TEST_F(ControlsTest, GetDlgItemTextCopiesAtMostSizeMinusOneBytesAndNeverHalfACharacter)
{
    // The text is 8 bytes long. Size 4 leaves room for 3 bytes besides the NUL: one kana takes 2,
    // and the third byte would be half of the next, so it is dropped. Size 8 has room for 7 bytes,
    // three kana and "a"; size 9 is the first that holds everything.
    const std::string text = S("あいう") + "ab"; // 6 bytes of kana, 2 of Latin
    m_dialog->SetDlgItemText(100, text.c_str());
    const struct {
        int size;
        std::string expected;
    } cases[] = {
        {1, ""}, {2, ""}, {3, S("あ")}, {4, S("あ")}, {5, S("あい")}, {7, S("あいう")},
        {8, S("あいう") + "a"}, {9, text}, {64, text},
    };
    for (const auto& c : cases) {
        char buffer[80];
        // The fill makes a write past the given size visible: buffer[c.size] must still be 'X'.
        // The array must stay larger than the largest size in the table, 64.
        std::memset(buffer, 'X', sizeof buffer);
        const int length = m_dialog->GetDlgItemText(100, buffer, c.size);
        EXPECT_EQ(std::string(buffer), c.expected) << "size " << c.size;
        EXPECT_EQ(length, static_cast<int>(c.expected.size())) << "size " << c.size;
        EXPECT_EQ(buffer[c.size], 'X') << "wrote past the buffer, size " << c.size;
    }
    // With size 0 there is no room even for the NUL, so the byte must stay as it was and the
    // length is 0.
    char untouched = 'X';
    EXPECT_EQ(m_dialog->GetDlgItemText(100, &untouched, 0), 0);
    EXPECT_EQ(untouched, 'X');
}

TEST_F(ControlsTest, GetDlgItemIntReadsUnsignedNumbers)
{
    // Values are 16 bits wide: 65535 is the largest accepted, and 65536 gives 0 with the flag
    // FALSE. Leading blanks are skipped and reading stops at the first non-digit, so "12abc" gives
    // 12. The flag is what tells a real "0" from a failure.
    const struct {
        const char* text;
        UINT value;
        BOOL translated;
    } cases[] = {
        {"75", 75, TRUE}, {" 12", 12, TRUE}, {"abc", 0, FALSE}, {"", 0, FALSE}, {"12abc", 12, TRUE},
        {"0", 0, TRUE}, {"65535", 65535, TRUE}, {"65536", 0, FALSE}, {"99999999999999999999", 0, FALSE},
        {"-5", 0, FALSE}, {"  ", 0, FALSE},
    };
    for (const auto& c : cases) {
        m_dialog->SetDlgItemText(100, c.text);
        // Starts as 2, neither TRUE nor FALSE, so that a call which leaves the flag unset is
        // caught.
        BOOL translated = 2;
        EXPECT_EQ(m_dialog->GetDlgItemInt(100, &translated, FALSE), c.value) << '"' << c.text << '"';
        EXPECT_EQ(translated, c.translated) << '"' << c.text << '"';
        EXPECT_EQ(m_dialog->GetDlgItemInt(100, nullptr, FALSE), c.value) << '"' << c.text << '"';
    }
}

TEST_F(ControlsTest, GetDlgItemIntSignedAndSetDlgItemInt)
{
    m_dialog->SetDlgItemText(100, "-5");
    EXPECT_EQ(static_cast<int>(m_dialog->GetDlgItemInt(100, nullptr, TRUE)), -5);
    // One more than the largest signed 16-bit number, 32767, so the signed reading gives 0,
    // although the unsigned one would accept it.
    m_dialog->SetDlgItemText(100, "32768");
    EXPECT_EQ(m_dialog->GetDlgItemInt(100, nullptr, TRUE), 0u);
    // The value is written as 16 bits: -1 has the low word 0xFFFF, which reads "65535" unsigned
    // and "-1" signed.
    const struct {
        UINT value;
        BOOL isSigned;
        const char* text;
    } writes[] = {{75, FALSE, "75"}, {0, FALSE, "0"}, {static_cast<UINT>(-1), FALSE, "65535"},
                  {static_cast<UINT>(-1), TRUE, "-1"}, {60, TRUE, "60"}};
    for (const auto& w : writes) {
        m_dialog->SetDlgItemInt(100, w.value, w.isSigned);
        EXPECT_EQ(m_driver->TextOf(100), w.text);
    }
}

TEST_F(ControlsTest, ComboBoxMessages)
{
    AddItems(200, CB_ADDSTRING, {"COM1", "COM2", "COM3", "COM4"});
    EXPECT_EQ(m_dialog->SendDlgItemMessage(200, CB_GETCURSEL), CB_ERR) << "adding selects nothing";
    EXPECT_EQ(m_driver->TextOf(200), "") << "no selection reads as empty";
    // The modem setup dialog's search: from index 0, so item 0 comes last.
    EXPECT_EQ(Find(200, CB_FINDSTRING, 0, "COM"), 1);
    EXPECT_EQ(Find(200, CB_FINDSTRING, 0, "com3"), 2);
    EXPECT_EQ(Find(200, CB_FINDSTRING, 0, "COM5"), -1);
    EXPECT_EQ(m_dialog->SendDlgItemMessage(200, CB_SETCURSEL, 2), 2);
    EXPECT_EQ(m_dialog->SendDlgItemMessage(200, CB_GETCURSEL), 2);
    EXPECT_EQ(m_driver->TextOf(200), "COM3");
    // Below the range, one past the last of the four items, and far beyond it.
    for (int missing : {-1, 4, 100}) {
        // Selects an item first, so that the loss of the selection by the next call can be seen in
        // each round.
        m_dialog->SendDlgItemMessage(200, CB_SETCURSEL, 2);
        m_dialog->SendDlgItemMessage(200, CB_SETCURSEL, static_cast<WPARAM>(missing));
        EXPECT_EQ(m_dialog->SendDlgItemMessage(200, CB_GETCURSEL), CB_ERR) << missing;
        EXPECT_EQ(m_driver->TextOf(200), "") << missing;
    }
    EXPECT_EQ(m_dialog->LogOf("command"), Lines{}) << "CB_SETCURSEL sends no CBN_SELCHANGE";
    m_dialog->SendDlgItemMessage(200, CB_RESETCONTENT);
    EXPECT_EQ(m_dialog->SendDlgItemMessage(200, CB_GETCOUNT), 0);
    EXPECT_EQ(Find(200, CB_FINDSTRING, -1, "COM"), -1);
}

TEST_F(ControlsTest, ASortedComboBoxInsertsInOrder)
{
    const std::vector<std::string> items = {"COM3", "com1", "COM4", "COM2"};
    std::vector<LRESULT> positions;
    for (const std::string& item : items)
        positions.push_back(m_dialog->SendDlgItemMessage(201, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str())));
    // Each position is the one at the time of insertion: COM3 goes to 0, com1 before it to 0, COM4
    // to the end at 2, and COM2 between com1 and COM3 to 1. Ordering by plain byte values would
    // put com1 after COM3, as small letters have higher codes.
    EXPECT_EQ(positions, (std::vector<LRESULT>{0, 0, 2, 1}));
    auto* combo = qobject_cast<QComboBox*>(m_driver->Control(201));
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    EXPECT_EQ(shown, (QStringList{"com1", "COM2", "COM3", "COM4"}));
}

TEST_F(ControlsTest, UserChangesOfAComboBoxSendCbnSelchange)
{
    AddItems(200, CB_ADDSTRING, {"COM1", "COM2", "COM3"});
    m_dialog->SendDlgItemMessage(200, CB_SETCURSEL, 0);
    m_dialog->GetDlgItem(200)->SetFocus();
    // Moves from item 0, selected by program without a notification, to item 1. The one line
    // logged therefore comes from the key; its code 1 is CBN_SELCHANGE.
    m_driver->Key(Qt::Key_Down);
    EXPECT_EQ(m_dialog->LogOf("command"), Lines{"command 200 1"});
    EXPECT_EQ(m_dialog->SendDlgItemMessage(200, CB_GETCURSEL), 1);
    m_dialog->ClearLog();
    // Picking an item in the open list with the mouse, even the selected one.
    auto* combo = qobject_cast<QComboBox*>(m_driver->Control(200));
    // Item 1 is already selected by the key press, item 2 is not. Both picks must notify, hence
    // two equal lines in the log after the loop.
    for (int pick : {1, 2}) {
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        // The list opens and closes through the event loop, so the test waits for each state
        // before it clicks or reads the selection.
        ASSERT_TRUE(WaitUntil([&] { return list->isVisible(); }));
        const QRect item = list->visualRect(list->model()->index(pick, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
        ASSERT_TRUE(WaitUntil([&] { return !list->isVisible(); }));
        EXPECT_EQ(m_dialog->SendDlgItemMessage(200, CB_GETCURSEL), pick);
    }
    EXPECT_EQ(m_dialog->LogOf("command"), (Lines{"command 200 1", "command 200 1"}));
}

TEST_F(ControlsTest, ListBoxMessagesAndNotifications)
{
    AddItems(300, LB_ADDSTRING, {"alpha", "beta", "gamma"});
    AddItems(301, LB_ADDSTRING, {"alpha", "beta"});
    EXPECT_EQ(m_dialog->SendDlgItemMessage(300, LB_GETCOUNT), 3);
    EXPECT_EQ(m_dialog->SendDlgItemMessage(300, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(m_dialog->SendDlgItemMessage(300, LB_SETCURSEL, 2), 2);
    EXPECT_EQ(m_dialog->SendDlgItemMessage(300, LB_GETCURSEL), 2);
    // The list has three items, so 7 is out of range and clears the selection of item 2 instead of
    // leaving it.
    m_dialog->SendDlgItemMessage(300, LB_SETCURSEL, 7);
    EXPECT_EQ(m_dialog->SendDlgItemMessage(300, LB_GETCURSEL), LB_ERR) << "a missing index selects nothing";
    // Selects a line again, so that there is something for the index -1 to clear.
    m_dialog->SendDlgItemMessage(300, LB_SETCURSEL, 1);
    m_dialog->SendDlgItemMessage(300, LB_SETCURSEL, static_cast<WPARAM>(-1));
    EXPECT_EQ(m_dialog->SendDlgItemMessage(300, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(m_dialog->LogOf("command"), Lines{}) << "LB_SETCURSEL sends no LBN_SELCHANGE";

    // The same click goes to both list boxes. It selects the line in each, but only 300 reports
    // it, as 301 lacks LBS_NOTIFY.
    for (int id : {300, 301}) {
        auto* list = qobject_cast<QListWidget*>(m_driver->Control(id));
        m_dialog->ClearLog();
        const QRect line = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
        EXPECT_EQ(m_dialog->SendDlgItemMessage(id, LB_GETCURSEL), 1);
        EXPECT_EQ(m_dialog->LogOf("command"), id == 300 ? Lines{"command 300 1"} : Lines{})
            << "LBN_SELCHANGE only with LBS_NOTIFY";
    }
    m_dialog->SendDlgItemMessage(300, LB_RESETCONTENT);
    EXPECT_EQ(m_dialog->SendDlgItemMessage(300, LB_GETCOUNT), 0);
}

TEST_F(ControlsTest, EveryClickOnALineSendsLbnSelchangeWhenTheButtonIsReleased)
{
    AddItems(300, LB_ADDSTRING, {"alpha", "beta", "gamma"});
    auto* list = qobject_cast<QListWidget*>(m_driver->Control(300));
    QWidget* lines = list->viewport();
    const QPoint beta = list->visualItemRect(list->item(1)).center();
    const QPoint gamma = list->visualItemRect(list->item(2)).center();

    // Press and release are sent separately, so that the state between them can be checked: the
    // line is selected already, but the notification has not come yet.
    PressAsUser(lines, beta);
    EXPECT_EQ(m_dialog->SendDlgItemMessage(300, LB_GETCURSEL), 1) << "the press selects the line";
    EXPECT_EQ(m_dialog->LogOf("command"), Lines{}) << "nothing before the release";
    ReleaseAsUser(lines, beta);
    EXPECT_EQ(m_dialog->LogOf("command"), Lines{"command 300 1"});

    // The line that is already selected, clicked again.
    m_dialog->ClearLog();
    PressAsUser(lines, beta);
    ReleaseAsUser(lines, beta);
    EXPECT_EQ(m_dialog->LogOf("command"), Lines{"command 300 1"}) << "a click on the selected line notifies too";

    // After LB_SETCURSEL, a click on the line it selected.
    m_dialog->SendDlgItemMessage(300, LB_SETCURSEL, 2);
    m_dialog->ClearLog();
    PressAsUser(lines, gamma);
    ReleaseAsUser(lines, gamma);
    EXPECT_EQ(m_dialog->LogOf("command"), Lines{"command 300 1"});
    EXPECT_EQ(m_dialog->SendDlgItemMessage(300, LB_GETCURSEL), 2);

    // The keyboard changes the selection at once, one notification a key.
    m_dialog->ClearLog();
    m_driver->Key(Qt::Key_Up);
    EXPECT_EQ(m_dialog->LogOf("command"), Lines{"command 300 1"});
    EXPECT_EQ(m_dialog->SendDlgItemMessage(300, LB_GETCURSEL), 1);

    // Without LBS_NOTIFY a click sends nothing.
    AddItems(301, LB_ADDSTRING, {"alpha", "beta"});
    auto* silent = qobject_cast<QListWidget*>(m_driver->Control(301));
    m_dialog->ClearLog();
    // The first click selects the line and the second hits a selected one, the two situations in
    // which list box 300 does notify.
    for (int i = 0; i < 2; ++i) {
        PressAsUser(silent->viewport(), silent->visualItemRect(silent->item(0)).center());
        ReleaseAsUser(silent->viewport(), silent->visualItemRect(silent->item(0)).center());
    }
    EXPECT_EQ(m_dialog->LogOf("command"), Lines{});
}

TEST_F(ControlsTest, ButtonChecksByProgramSendNothing)
{
    m_dialog->CheckDlgButton(101, BST_CHECKED);
    EXPECT_EQ(m_dialog->IsDlgButtonChecked(101), BST_CHECKED);
    EXPECT_EQ(m_dialog->GetCheckedRadioButton(101, 102), 101);
    // The arguments are the first id, the last id and the id to check. The others in the range are
    // unchecked, so 101 loses its mark.
    m_dialog->CheckRadioButton(101, 102, 102);
    EXPECT_EQ(m_dialog->IsDlgButtonChecked(101), BST_UNCHECKED);
    EXPECT_EQ(m_dialog->GetCheckedRadioButton(101, 102), 102);
    // -1 lies outside 101 to 102, so no button is left checked and GetCheckedRadioButton answers
    // 0, which is no control's id here.
    m_dialog->CheckRadioButton(101, 102, -1);
    EXPECT_EQ(m_dialog->GetCheckedRadioButton(101, 102), 0) << "an id outside the range unchecks all";
    EXPECT_EQ(m_dialog->IsDlgButtonChecked(102), BST_UNCHECKED);
    EXPECT_EQ(m_dialog->LogOf("command"), Lines{});
}

TEST_F(ControlsTest, ClickingAnAutoRadioButtonChecksItAloneAndSendsBnClicked)
{
    m_dialog->CheckRadioButton(101, 102, 101);
    m_driver->Click(102);
    EXPECT_EQ(m_dialog->GetCheckedRadioButton(101, 102), 102);
    EXPECT_EQ(m_dialog->IsDlgButtonChecked(101), BST_UNCHECKED);
    // The button is checked already. The click changes no state, yet BN_CLICKED (code 0) is sent
    // once more, which makes the second line of the log.
    m_driver->Click(102);
    EXPECT_EQ(m_dialog->IsDlgButtonChecked(102), BST_CHECKED) << "a second click leaves it checked";
    EXPECT_EQ(m_dialog->LogOf("command"), (Lines{"command 102 0", "command 102 0"}));
}

TEST_F(ControlsTest, AnEditWithoutAutoHScrollTakesNoMoreTextThanFitsItsWidth)
{
    DialogEdit* narrow = Edit(104);
    m_dialog->SetDlgItemText(104, "");
    m_dialog->GetDlgItem(104)->SetFocus();
    // Far more than the field can show. How many letters fit depends on the font, so the test
    // measures the number instead of fixing it.
    const QString typed(60, QLatin1Char('W'));
    m_driver->Type(typed);
    const QString kept = narrow->text();
    EXPECT_GT(kept.size(), 0);
    EXPECT_LT(kept.size(), typed.size());
    // Checks the limit from both sides: what was kept fits, and one more letter would not.
    EXPECT_TRUE(narrow->Fits(kept));
    EXPECT_FALSE(narrow->Fits(kept + QLatin1Char('W'))) << "it stopped only when full";

    // Text set by program is not cut, and can still be shortened.
    const std::string longText(60, 'W');
    m_dialog->SetDlgItemText(104, longText.c_str());
    EXPECT_EQ(m_driver->TextOf(104), longText);
    // Puts the cursor at the end without selecting anything; a selection would be replaced by the
    // typed letter and so shorten the text.
    narrow->end(false);
    m_driver->Type(QStringLiteral("W"));
    EXPECT_EQ(m_driver->TextOf(104), longText) << "no typing past the width";
    m_driver->Key(Qt::Key_Backspace);
    // Backspace takes the last letter, but all letters are the same, so substr(1) gives the
    // expected 59. The result is still too wide: an edit that makes the text shorter is accepted
    // even then.
    EXPECT_EQ(m_driver->TextOf(104), longText.substr(1));

    // Pasting takes as much as fits.
    m_dialog->SetDlgItemText(104, "");
    QApplication::clipboard()->setText(typed);
    m_driver->Key(Qt::Key_V, Qt::ControlModifier);
    // A paste is cut, not refused, and stops at the same length as typing did.
    EXPECT_EQ(narrow->text(), kept);

    // The field with ES_AUTOHSCROLL takes it all.
    m_dialog->GetDlgItem(100)->SetFocus();
    m_driver->Type(typed);
    EXPECT_EQ(Edit(100)->text(), typed);
}

TEST_F(ControlsTest, AnEditRefusesCharactersThatShiftJisCannotHold)
{
    m_dialog->GetDlgItem(100)->SetFocus();
    // Shift-JIS has neither the Hangul syllable nor the emoji, so these two are left out and the
    // characters around them stay. The half-width ｱ and the kanji do exist in it, as one byte and
    // two bytes.
    m_driver->Type(QStringLiteral("a한b😀cｱ漢"));
    EXPECT_EQ(Edit(100)->text(), QStringLiteral("abcｱ漢"));
    char buffer[32];
    m_dialog->GetDlgItemText(100, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), "abc" + S("ｱ漢"));
}

TEST_F(ControlsTest, AReadOnlyEditTakesNoTyping)
{
    // Read-only applies to the user: text set by program still arrives, and the typed 9 must not
    // change it.
    m_dialog->SetDlgItemText(105, "12");
    m_dialog->GetDlgItem(105)->SetFocus();
    m_driver->Type(QStringLiteral("9"));
    EXPECT_EQ(m_driver->TextOf(105), "12");
}

struct ScrollCase {
    const char* name;
    double yFraction; // where the press lands, from the top
    int code;
};

TEST_F(ControlsTest, ScrollBarPartsGiveTheirCodesAndReleaseGivesEndScroll)
{
    auto* bar = dynamic_cast<DialogScrollBar*>(m_driver->Control(400));
    ASSERT_NE(bar, nullptr);
    // 0.40 and 0.60 lie on either side of the middle of the shaft and give a page up and a page
    // down; 0.05 and 0.95 hit the arrows at the ends.
    const ScrollCase cases[] = {
        {"upper arrow", 0.05, SB_LINEUP},
        {"shaft above the middle", 0.40, SB_PAGEUP},
        {"shaft below the middle", 0.60, SB_PAGEDOWN},
        {"lower arrow", 0.95, SB_LINEDOWN},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialog->ClearLog();
        const QPoint at(bar->width() / 2, static_cast<int>(bar->height() * c.yFraction));
        m_driver->Press(400, at);
        m_driver->Release(400, at);
        // Each press gives its own code, and the release gives 8, SB_ENDSCROLL, whichever part was
        // pressed.
        EXPECT_EQ(m_dialog->LogOf("vscroll"), (Lines{"vscroll 400 " + std::to_string(c.code), "vscroll 400 8"}));
    }
    // The small spin bar of the templates is all arrows.
    auto* spin = dynamic_cast<DialogScrollBar*>(m_driver->Control(401));
    m_dialog->ClearLog();
    // One pixel from the top and one from the bottom are enough, as the bar has no shaft between
    // the arrows: codes 0 (SB_LINEUP) and 1 (SB_LINEDOWN), each followed by 8.
    m_driver->ClickAt(401, QPoint(spin->width() / 2, 1));
    m_driver->ClickAt(401, QPoint(spin->width() / 2, spin->height() - 2));
    EXPECT_EQ(m_dialog->LogOf("vscroll"), (Lines{"vscroll 401 0", "vscroll 401 8", "vscroll 401 1", "vscroll 401 8"}));
    EXPECT_EQ(m_dialog->LogOf("command"), Lines{});
}

TEST_F(ControlsTest, HoldingAScrollBarArrowRepeatsFirstAfter200MsThenEvery50Ms)
{
    // Must exist before the press, so that the repeats run on this clock from the start and no
    // real time passes.
    ManualClock clock;
    auto codes = [&] { return m_dialog->LogOf("vscroll").size(); };
    m_driver->Press(401, QPoint(2, 1));
    EXPECT_EQ(codes(), 1u) << "the press itself";
    const struct {
        std::int64_t advanceMs;
        // The steps stop just before and exactly on each limit. The time runs 199, 200, 249, 250,
        // 300, 330 and 350 ms, and a code is added at 200, 250, 300 and 350, which makes five with
        // the press.
        std::size_t codesAfter;
    } steps[] = {{199, 1}, {1, 2}, {49, 2}, {1, 3}, {50, 4}, {30, 4}, {20, 5}};
    std::int64_t at = 0;
    for (const auto& step : steps) {
        clock.Advance(step.advanceMs);
        at += step.advanceMs;
        EXPECT_EQ(codes(), step.codesAfter) << "at " << at << " ms";
    }
    m_driver->Release(401, QPoint(2, 1));
    // Long enough for many repeats if the timer still ran. The total of six is the five line codes
    // and the one end code.
    clock.Advance(1000);
    const Lines log = m_dialog->LogOf("vscroll");
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log.size(), 6u) << "no repeat after the release";
    // Leaves out the last entry, which is the end code and is checked on its own.
    for (std::size_t i = 0; i + 1 < log.size(); ++i)
        EXPECT_EQ(log[i], "vscroll 401 0");
    EXPECT_EQ(log.back(), "vscroll 401 8");
}

TEST_F(ControlsTest, UpAndDownKeysOnAFocusedScrollBar)
{
    m_dialog->GetDlgItem(400)->SetFocus();
    ASSERT_EQ(m_driver->FocusedId(), 400);
    m_driver->Key(Qt::Key_Up);
    m_driver->Key(Qt::Key_Down);
    // A key counts as press and release in one, so each gives a line code and then SB_ENDSCROLL.
    EXPECT_EQ(m_dialog->LogOf("vscroll"),
              (Lines{"vscroll 400 0", "vscroll 400 8", "vscroll 400 1", "vscroll 400 8"}));
    EXPECT_EQ(m_driver->FocusedId(), 400) << "the arrows belong to the bar";
}

TEST_F(ControlsTest, EnableWindowAndGetDlgItem)
{
    CWnd* button = m_dialog->GetDlgItem(1);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetDlgCtrlID(), 1);
    EXPECT_EQ(m_dialog->GetDlgItem(4711), nullptr);
    EXPECT_TRUE(button->IsWindowEnabled());
    // The result tells whether the window was disabled before the call, not whether the call
    // worked: FALSE for the enabled button here, nonzero when it is enabled again below.
    EXPECT_EQ(button->EnableWindow(FALSE), FALSE) << "it was enabled";
    EXPECT_FALSE(button->IsWindowEnabled());
    EXPECT_FALSE(m_driver->Control(1)->isEnabled());
    EXPECT_NE(button->EnableWindow(TRUE), FALSE) << "it was disabled";
    EXPECT_TRUE(m_driver->Control(1)->isEnabled());
}

TEST_F(ControlsTest, SendMessageOfWmCommandIsHandledBeforeItReturns)
{
    // The log is read right after the call, with no events processed in between. IDOK passes the
    // general command handler first and then the OK handler, hence "command 1 0" and "ok".
    m_dialog->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(m_dialog->Log(), (Lines{"command 1 0", "ok"}));
    m_dialog->ClearLog();
    // In this message layout wParam is the control's id, and lParam has the notification code in
    // its high word, which MAKELONG takes as its second argument.
    m_dialog->SendMessage(WM_COMMAND, 200, MAKELONG(0, CBN_SELCHANGE));
    EXPECT_EQ(m_dialog->Log(), Lines{"command 200 1"});
}

TEST(ItemSearchTest, PrefixSearchWithoutCaseFromAfterTheStartWrapping)
{
    const std::vector<std::string> items = {"COM1", "COM2", "COM3", "COM4"};
    // The item at start is tried last: from 1, "COM2" goes all the way round and finds 1 again,
    // and from 3 the search wraps to 0. A start of 10, past the end, still finds COM4. An empty
    // prefix matches the first item tried, and a prefix longer than the item does not match.
    const struct {
        int start;
        std::string prefix;
        int found;
    } cases[] = {
        {0, "COM", 1}, {0, "com3", 2}, {0, "COM5", -1}, {-1, "COM", 0}, {3, "COM", 0}, {1, "COM2", 1},
        {2, "com1", 0}, {-1, "", 0}, {10, "COM4", 3}, {0, "COM1 and more", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindItemByPrefix(items, c.start, c.prefix), c.found) << c.start << " " << c.prefix;
    EXPECT_EQ(FindItemByPrefix({}, -1, "a"), -1);
    // Trail bytes of double-byte characters are never folded.
    const std::vector<std::string> kana = {S("ア"), S("ａ")};
    EXPECT_EQ(FindItemByPrefix(kana, -1, S("ａ")), 1);
    EXPECT_EQ(FindItemByPrefix(kana, -1, S("Ａ")), -1);
}

} // namespace
