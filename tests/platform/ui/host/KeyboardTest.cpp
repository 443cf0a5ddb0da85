// The keyboard rules of the dialog host on real widgets: Enter, Escape,
// Tab order, arrows in groups, mnemonics and the default button's border.
#include "HostTest.h"

#include "host/Mnemonic.h"
#include "SjisLiteral.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <set>

namespace {

// A static label and an edit, a group of three auto radio buttons, and the
// push buttons 1, 2 and 3 in a group of their own. Button 3 takes the
// default style when defaultId is 3; buttons 1 and 2 can be left out.
struct KeysLayout {
    // 0 matches none of the push button ids 1 to 3, so no button gets the default style.
    int defaultId = 0;
    bool withOk = true;
    bool withCancel = true;
};

// The order of the control lines matters, because Tab, the arrows and the mnemonic search follow
// it: label, edit 100, radio buttons 101 to 103, then the push buttons. Moving a line changes the
// expected results of the tests below.
std::string KeysTemplate(const KeysLayout& layout)
{
    // The first push button starts their group.
    bool first = true;
    // Captures first by reference, so whichever button is written first gets WS_GROUP, even when
    // button 1 is left out. Without that flag the push buttons would belong to the radio buttons'
    // group and the arrows would run across both. With defaultId 0, button(1, "&OK", 5) ends in
    // BS_PUSHBUTTON|WS_TABSTOP|WS_GROUP, and the next call leaves out the group flag.
    auto button = [&](int id, const char* text, int x) {
        const char* type = layout.defaultId == id ? "BS_DEFPUSHBUTTON" : "BS_PUSHBUTTON";
        const char* group = first ? "|WS_GROUP" : "";
        first = false;
        return "control " + std::to_string(id) + " PushButton \"" + text + "\" " + std::to_string(x)
               + " 90 40 14 WS_CHILD|WS_VISIBLE|" + type + "|WS_TABSTOP" + group + "\n";
    };
    // Of the three radio buttons just 101 has WS_TABSTOP, so Tab stops once in the group and the
    // arrows do the rest. The label has id -1 and can't be looked up by a number of its own.
    std::string controls =
        "control -1 StaticText \"&Name:\" 5 5 40 8 WS_CHILD|WS_VISIBLE|SS_LEFT|WS_GROUP\n"
        "control 100 Edit \"\" 50 5 100 12 WS_CHILD|WS_VISIBLE|ES_AUTOHSCROLL|WS_BORDER|WS_TABSTOP\n"
        "control 101 AutoRadioButton \"&Red\" 5 25 50 10 WS_CHILD|WS_VISIBLE|BS_AUTORADIOBUTTON|WS_GROUP|WS_TABSTOP\n"
        "control 102 AutoRadioButton \"&Green\" 5 40 50 10 WS_CHILD|WS_VISIBLE|BS_AUTORADIOBUTTON\n"
        "control 103 AutoRadioButton \"Bl&ue\" 5 55 50 10 WS_CHILD|WS_VISIBLE|BS_AUTORADIOBUTTON\n";
    if (layout.withOk)
        controls += button(1, "&OK", 5);
    if (layout.withCancel)
        controls += button(2, "&Cancel", 50);
    controls += button(3, "&Apply", 95);
    return TestDialog(controls);
}

class KeyboardTest : public HostTest {
protected:
    // Creates the modeless dialog, shown and active, with OnOK and OnCancel
    // only recording, and the focus on focusId.
    void Open(const KeysLayout& layout, int focusId)
    {
        m_dialog = std::make_unique<RecordingDialog>(ParseTestTemplate(KeysTemplate(layout)));
        m_dialog->m_bEndOnOkCancel = false;
        ASSERT_TRUE(m_dialog->Create(0));
        m_driver = std::make_unique<DialogDriver>(*m_dialog);
        ASSERT_TRUE(m_driver->Activate());
        // A focusId of 0 leaves the focus where activation put it.
        if (focusId != 0)
            m_dialog->GetDlgItem(focusId)->SetFocus();
        // Creating, activating and focusing may leave entries in the log; a test should see just
        // what its own keys cause.
        m_dialog->ClearLog();
    }

    // Call it after Open, which creates the controls. Tests that compare the log clear it once
    // more afterwards, so that entries caused by disabling don't count.
    void Disable(const std::vector<int>& ids)
    {
        for (int id : ids)
            m_dialog->GetDlgItem(id)->EnableWindow(FALSE);
    }

    bool Checked(int id) const { return m_dialog->IsDlgButtonChecked(id) == BST_CHECKED; }

    // Declared before m_driver, so at the end of a test the driver, which is built on this dialog,
    // goes first.
    std::unique_ptr<RecordingDialog> m_dialog;
    std::unique_ptr<DialogDriver> m_driver;
};

// A line reads "command", the control id and the notification code, where 0 is a click. The Enter
// test compares commands with the command lines alone, the Escape test with the whole log, which
// is why the cases there also list "cancel".
struct EnterCase {
    const char* name;
    KeysLayout layout;
    std::vector<int> disabled;
    int focus;
    Lines commands; // what the dialog receives
};

// The cases walk down the order of choice. With 3 as default, focus on button 2 gives command 2
// and focus on the edit gives command 3. A disabled default ends the search: nothing is sent,
// although button 1 is enabled. Without a default, button 1 is next, and if it doesn't exist the
// dialog still gets command 1, the value of IDOK.
TEST_F(KeyboardTest, EnterClicksTheFocusedButtonElseTheDefaultElseGivesIdok)
{
    const EnterCase cases[] = {
        {"focused push button", {3, true, true}, {}, 2, {"command 2 0"}},
        {"default button from an edit", {3, true, true}, {}, 100, {"command 3 0"}},
        {"default button from a radio button", {3, true, true}, {}, 101, {"command 3 0"}},
        {"disabled default button does nothing", {3, true, true}, {3}, 100, {}},
        {"no default: button 1", {0, true, true}, {}, 100, {"command 1 0"}},
        {"no default and button 1 disabled: nothing", {0, true, true}, {1}, 100, {}},
        {"no default and no button 1: the command IDOK", {0, false, true}, {}, 100, {"command 1 0"}},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.layout, c.focus);
        Disable(c.disabled);
        m_dialog->ClearLog();
        m_driver->Key(Qt::Key_Return);
        EXPECT_EQ(m_dialog->LogOf("command"), c.commands);
        // Both keys go to the same dialog, so the first result has to be cleared or the second
        // comparison would see the command twice.
        m_dialog->ClearLog();
        // Qt reports the keypad's Enter as a key of its own, so handling Key_Return alone would
        // miss it.
        m_driver->Key(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(m_dialog->LogOf("command"), c.commands) << "keypad Enter";
    }
}

TEST_F(KeyboardTest, EnterOnButtonOneReachesOnOkThroughTheBaseClass)
{
    Open({0, true, true}, 100);
    m_driver->Key(Qt::Key_Return);
    // Compares the whole log to fix the order as well: the command arrives first, and OnOK runs as
    // its consequence.
    EXPECT_EQ(m_dialog->Log(), (Lines{"command 1 0", "ok"}));
}

// Unlike Enter, Escape doesn't depend on a button: command 2, the value of IDCANCEL, arrives even
// when button 2 is disabled or absent. In the last case the focus is on button 1, so a focused
// push button doesn't change the result either.
TEST_F(KeyboardTest, EscapeAlwaysGivesIdcancel)
{
    const EnterCase cases[] = {
        {"cancel button enabled", {0, true, true}, {}, 100, {"command 2 0", "cancel"}},
        {"cancel button disabled", {0, true, true}, {2}, 100, {"command 2 0", "cancel"}},
        {"no cancel button", {0, true, false}, {}, 1, {"command 2 0", "cancel"}},
    };
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.layout, c.focus);
        Disable(c.disabled);
        m_dialog->ClearLog();
        m_driver->Key(Qt::Key_Escape);
        EXPECT_EQ(m_dialog->Log(), c.commands);
    }
}

TEST_F(KeyboardTest, TabFollowsTemplateOrderOverEnabledTabStopsAndWraps)
{
    // Starting at 100, the remaining tab stops in template order are 100, 101, 1 and 2. Forward
    // from 100 that gives 101, 1, 2, then the wrap to 100 and on to 101. The backward list
    // continues from that 101: 100, the wrap to 2, 1 and 101 again.
    Open({0, true, true}, 100);
    Disable({3});
    // 102 and 103 have no tab stop, 3 is disabled, the label takes none.
    const std::vector<int> forward = {101, 1, 2, 100, 101};
    for (int expected : forward) {
        m_driver->Key(Qt::Key_Tab);
        EXPECT_EQ(m_driver->FocusedId(), expected);
    }
    const std::vector<int> backward = {100, 2, 1, 101};
    for (int expected : backward) {
        // Qt delivers Shift+Tab as Key_Backtab, not as Key_Tab with a modifier.
        m_driver->Key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(m_driver->FocusedId(), expected);
    }
    // The walk passes radio button 101 several times, so this also shows that Tab, unlike an
    // arrow, doesn't check the radio button it reaches.
    EXPECT_TRUE(m_dialog->LogOf("command").empty()) << "moving the focus clicks nothing";
}

TEST_F(KeyboardTest, AnEditReachedByTabHasAllItsTextSelected)
{
    Open({0, true, true}, 2);
    m_dialog->SetDlgItemText(100, "hello");
    auto* edit = qobject_cast<QLineEdit*>(m_driver->Control(100));
    // Clears any selection left by setting the text, so that a selection seen at the end must come
    // from Tab.
    edit->deselect();
    m_driver->Key(Qt::Key_Tab); // 2 -> 3
    m_driver->Key(Qt::Key_Tab); // 3 -> wraps to 100
    ASSERT_EQ(m_driver->FocusedId(), 100);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("hello"));
}

TEST_F(KeyboardTest, GotoDlgCtrlSelectsAnEditsTextAndSetFocusDoesNot)
{
    Open({0, true, true}, 2);
    m_dialog->SetDlgItemText(100, "hello");
    auto* edit = qobject_cast<QLineEdit*>(m_driver->Control(100));
    edit->deselect();
    m_dialog->GetDlgItem(100)->SetFocus();
    EXPECT_EQ(m_driver->FocusedId(), 100);
    EXPECT_FALSE(edit->hasSelectedText());
    // The focus has to leave the edit first; otherwise GotoDlgCtrl would be called on the control
    // that already has it, and the test wouldn't show a move.
    m_dialog->GetDlgItem(2)->SetFocus();
    m_dialog->GotoDlgCtrl(m_dialog->GetDlgItem(100));
    EXPECT_EQ(m_driver->FocusedId(), 100);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("hello"));
}

// An empty commands list means that the key may move the focus but must not click anything.
struct ArrowCase {
    const char* name;
    std::vector<int> disabled;
    int focus;
    Qt::Key key;
    int focusAfter;
    Lines commands;
};

// In a radio group an arrow moves the focus, checks the target and reports its click: Down from
// 101 gives focus 102 and "command 102 0". With 102 disabled the same key lands on 103. Among push
// buttons just the focus moves, and Right from 3 wraps to 1 rather than to a radio button. The
// edit handles the arrows itself.
TEST_F(KeyboardTest, ArrowsMoveWithinTheGroupAndCheckAutoRadioButtons)
{
    const ArrowCase cases[] = {
        {"down to the next radio button", {}, 101, Qt::Key_Down, 102, {"command 102 0"}},
        {"right to the next radio button", {}, 101, Qt::Key_Right, 102, {"command 102 0"}},
        {"down from the last wraps to the first", {}, 103, Qt::Key_Down, 101, {"command 101 0"}},
        {"up from the first wraps to the last", {}, 101, Qt::Key_Up, 103, {"command 103 0"}},
        {"a disabled radio button is skipped", {102}, 101, Qt::Key_Down, 103, {"command 103 0"}},
        {"push buttons move in their own group", {}, 1, Qt::Key_Right, 2, {}},
        {"and wrap there", {}, 3, Qt::Key_Right, 1, {}},
        {"an edit keeps its arrows", {}, 100, Qt::Key_Down, 100, {}},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open({0, true, true}, c.focus);
        Disable(c.disabled);
        m_dialog->ClearLog();
        m_driver->Key(c.key);
        EXPECT_EQ(m_driver->FocusedId(), c.focusAfter);
        EXPECT_EQ(m_dialog->LogOf("command"), c.commands);
        // When the focus ends on a radio button, all three are looked at: the target must be
        // checked and the other two must not be.
        if (c.focusAfter >= 101 && c.focusAfter <= 103) {
            for (int id = 101; id <= 103; ++id)
                EXPECT_EQ(Checked(id), id == c.focusAfter) << "radio button " << id;
        }
    }
}

TEST_F(KeyboardTest, ArrowOntoACheckedRadioButtonSendsNothing)
{
    Open({0, true, true}, 101);
    // Checks 102 while the focus stays on 101, so Down arrives at a button that is already
    // checked. Unchecked, it would have sent "command 102 0", as in the cases above.
    m_dialog->CheckRadioButton(101, 103, 102);
    m_driver->Key(Qt::Key_Down);
    EXPECT_EQ(m_driver->FocusedId(), 102);
    EXPECT_TRUE(m_dialog->LogOf("command").empty());
    EXPECT_TRUE(Checked(102));
}

// focusAfter and commands are separate because a mnemonic can do either or both: a push button is
// clicked without taking the focus, a static text moves the focus without a command, and a radio
// button does both.
struct MnemonicCase {
    const char* name;
    std::vector<int> disabled;
    int focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int focusAfter;
    Lines commands;
    QString editText; // what the edit holds afterwards
};

// The same letter depends on the focus. A bare O in edit 100 is typed, but on button 2 it clicks
// button 1; with Alt it clicks from the edit too. The label can't take the focus, so Alt+N passes
// it on to the tab stop after it, edit 100.
TEST_F(KeyboardTest, MnemonicsWithAndWithoutAlt)
{
    const MnemonicCase cases[] = {
        {"Alt+letter of a push button clicks it", {}, 100, Qt::Key_O, Qt::AltModifier, 100, {"command 1 0"}, ""},
        {"Alt+letter of a radio button focuses and checks it", {}, 100, Qt::Key_G, Qt::AltModifier, 102,
         {"command 102 0"}, ""},
        {"the letter need not be the first", {}, 100, Qt::Key_U, Qt::AltModifier, 103, {"command 103 0"}, ""},
        {"Alt+letter of a static text moves to the next tab stop", {}, 2, Qt::Key_N, Qt::AltModifier, 100, {}, ""},
        {"a bare letter in an edit is typed", {}, 100, Qt::Key_O, Qt::NoModifier, 100, {}, "o"},
        {"a bare letter on a button is a mnemonic", {}, 2, Qt::Key_O, Qt::NoModifier, 2, {"command 1 0"}, ""},
        {"a bare letter on a radio button is a mnemonic", {}, 101, Qt::Key_A, Qt::NoModifier, 101,
         {"command 3 0"}, ""},
        {"a disabled button's mnemonic does nothing", {3}, 100, Qt::Key_A, Qt::AltModifier, 100, {}, ""},
        {"a disabled button's bare letter does nothing", {3}, 1, Qt::Key_A, Qt::NoModifier, 1, {}, ""},
        {"a disabled radio button's mnemonic does nothing", {102}, 100, Qt::Key_G, Qt::AltModifier, 100, {}, ""},
        {"an unknown letter does nothing", {}, 1, Qt::Key_Z, Qt::AltModifier, 1, {}, ""},
    };
    for (const MnemonicCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open({0, true, true}, c.focus);
        Disable(c.disabled);
        m_dialog->ClearLog();
        m_driver->Key(c.key, c.modifiers);
        EXPECT_EQ(m_driver->FocusedId(), c.focusAfter);
        Lines commands = m_dialog->LogOf("command");
        // Typing into the edit sends EN_CHANGE; only the clicks matter here.
        std::erase(commands, "command 100 768");
        EXPECT_EQ(commands, c.commands);
        // Checked in every case, so a letter handled as a mnemonic must not also end up in the
        // edit: Alt+O clicks button 1 and the text stays empty.
        EXPECT_EQ(qobject_cast<QLineEdit*>(m_driver->Control(100))->text(), c.editText);
    }
}

TEST_F(KeyboardTest, AStaticTextMnemonicSkipsDisabledTabStops)
{
    // Edit 100 is the control right after the label. With it disabled, Alt+N goes on to the next
    // enabled tab stop, radio button 101.
    Open({0, true, true}, 2);
    Disable({100});
    m_driver->Key(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(m_driver->FocusedId(), 101);
}

// Two buttons share the letter O here, so the starting point decides. From edit 100, button 1
// comes first in template order. From button 1 the search begins behind it and finds button 3, and
// from button 3 it wraps round to button 1. A disabled match doesn't end the search, unlike a
// disabled default button for Enter.
TEST_F(KeyboardTest, TheSearchStartsAfterTheFocusAndPassesOverDisabledControls)
{
    const struct {
        const char* name;
        std::vector<int> disabled;
        int focus;
        Lines commands;
    } cases[] = {
        {"from the edit the first OK wins", {}, 100, {"command 1 0"}},
        {"from button 1 the search goes on to button 3", {}, 1, {"command 3 0"}},
        {"from button 3 it wraps round to button 1", {}, 3, {"command 1 0"}},
        {"a disabled button 1 passes it to button 3", {1}, 100, {"command 3 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open({0, true, true}, c.focus);
        // Gives button 3 the same mnemonic as button 1. Its text is set anew for each case,
        // because Open builds a fresh dialog.
        m_dialog->SetDlgItemText(3, "&OK too");
        Disable(c.disabled);
        m_dialog->ClearLog();
        m_driver->Key(Qt::Key_O, Qt::AltModifier);
        EXPECT_EQ(m_dialog->LogOf("command"), c.commands);
    }
}

// Button 3 starts as "&Apply". After the change Alt+A must find nothing and Alt+S must click it,
// so a letter remembered from creation would fail both checks.
TEST_F(KeyboardTest, TheMnemonicFollowsTheCurrentText)
{
    Open({0, true, true}, 100);
    m_dialog->SetDlgItemText(3, "&Stop");
    m_driver->Key(Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(m_dialog->LogOf("command").empty());
    m_driver->Key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(m_dialog->LogOf("command"), Lines{"command 3 0"});
}

// The border moves to a push button while that has the focus and returns to the template's default
// button, 3, when the focus goes to a control that isn't a push button, here radio button 101.
TEST_F(KeyboardTest, TheDefaultBorderFollowsTheFocusedPushButton)
{
    Open({3, true, true}, 100);
    // Asks the live widget on each call, since the answer changes with the focus. The id must
    // belong to a push button, as the cast result is used unchecked.
    auto isDefault = [&](int id) { return qobject_cast<QPushButton*>(m_driver->Control(id))->isDefault(); };
    EXPECT_TRUE(isDefault(3));
    m_dialog->GetDlgItem(1)->SetFocus();
    EXPECT_TRUE(isDefault(1));
    EXPECT_FALSE(isDefault(3));
    m_dialog->GetDlgItem(101)->SetFocus();
    EXPECT_TRUE(isDefault(3));
    EXPECT_FALSE(isDefault(1));
}

// The result is upper case whatever the text holds, so "Bl&ue" gives 'U'. A doubled ampersand is a
// literal one and is passed over as a pair: "salt && &pepper" gives 'P' and "salt && pepper" gives
// none. Digits count as well as letters.
TEST(MnemonicOfTest, TakesTheLetterAfterASingleAmpersand)
{
    const struct {
        std::string text;
        // 0 stands for a text without a mnemonic, which includes one that ends in a lone
        // ampersand.
        char mnemonic;
    } cases[] = {
        {"&OK", 'O'},
        {"Bl&ue", 'U'},
        {"salt && &pepper", 'P'},
        {"salt && pepper", 0},
        {"no mnemonic", 0},
        {"trailing &", 0},
        {S("おくる(&O)"), 'O'},
        {S("ば～じょん(&V)"), 'V'},
        {S("NTT DOCOMO(&1)"), '1'},
        {S("ポート(&P)："), 'P'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MnemonicOf(c.text), c.mnemonic) << U(c.text);
}

} // namespace

namespace {

// The rules on the program's own templates, as the windows will meet them.
struct TemplateKeyCase {
    const char* name;
    // Number of the program template that the dialog is created from. The ids in the other members
    // belong to that template, so renumbering its controls means changing the cases too.
    int templateId;
    std::vector<int> disabled;
    int focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int focusAfter;
    Lines commands;
};

// Adds nothing to HostTest but a suite name; these tests hold their dialogs as local variables
// instead of using KeyboardTest's members.
class TemplateKeysTest : public HostTest {};

// Repeats the rules where the layout isn't made for the test. In template 109, Enter in field 1003
// sends command 1, and with 1 and 3 disabled it sends nothing, while Escape still sends command 2
// with button 2 disabled.
TEST_F(TemplateKeysTest, TheProgramsTemplatesFollowTheRules)
{
    const TemplateKeyCase cases[] = {
        {"send window: Enter in the message field with the send button disabled", 109, {1, 3}, 1003, Qt::Key_Return,
         Qt::NoModifier, 1003, {}},
        {"send window: Enter in the message field gives IDOK", 109, {}, 1003, Qt::Key_Return, Qt::NoModifier, 1003,
         {"command 1 0"}},
        {"send window: Enter on the code-only button clicks it", 109, {}, 3, Qt::Key_Return, Qt::NoModifier, 3,
         {"command 3 0"}},
        {"send window: Escape with the exit button disabled", 109, {2}, 1003, Qt::Key_Escape, Qt::NoModifier, 1003,
         {"command 2 0"}},
        {"send window: Alt+W goes to the recipient list", 109, {}, 1003, Qt::Key_W, Qt::AltModifier, 1000, {}},
        {"send window: Alt+M goes to the message field", 109, {}, 1, Qt::Key_M, Qt::AltModifier, 1003, {}},
        {"send window: Tab from the message field", 109, {}, 1003, Qt::Key_Tab, Qt::NoModifier, 1, {}},
        {"send window: arrows stay among the bottom buttons", 109, {}, 1012, Qt::Key_Right, Qt::NoModifier, 1, {}},
        {"setup menu: Enter on the cancel button", 111, {}, 2, Qt::Key_Return, Qt::NoModifier, 2, {"command 2 0"}},
        {"setup menu: Alt+M", 111, {}, 2, Qt::Key_M, Qt::AltModifier, 2, {"command 1008 0"}},
        {"setup menu: a bare S on a button", 111, {}, 2, Qt::Key_S, Qt::NoModifier, 2, {"command 1007 0"}},
        {"phone book: Enter in the list gives the default button", 115, {}, 1016, Qt::Key_Return, Qt::NoModifier, 1016,
         {"command 1 0"}},
        {"phone book: Alt+2 checks the second carrier", 115, {}, 1003, Qt::Key_2, Qt::AltModifier, 1002,
         {"command 1002 0"}},
        {"phone book: a disabled Add button ignores Alt+A", 115, {3}, 1003, Qt::Key_A, Qt::AltModifier, 1003, {}},
        {"send setup: Alt+2 goes to the wait field", 112, {}, 1, Qt::Key_2, Qt::AltModifier, 1004, {}},
    };
    for (const TemplateKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialog dialog(static_cast<UINT>(c.templateId));
        // Keeps the dialog open after Enter or Escape, so the focus can still be read once the key
        // has been handled.
        dialog.m_bEndOnOkCancel = false;
        ASSERT_TRUE(dialog.Create(static_cast<UINT>(c.templateId)));
        DialogDriver driver(dialog);
        ASSERT_TRUE(driver.Activate());
        for (int id : c.disabled)
            dialog.GetDlgItem(id)->EnableWindow(FALSE);
        // The focus is set after the disabling, so that the case starts from c.focus even if
        // disabling a control moved it.
        dialog.GetDlgItem(c.focus)->SetFocus();
        dialog.ClearLog();
        driver.Key(c.key, c.modifiers);
        EXPECT_EQ(driver.FocusedId(), c.focusAfter);
        EXPECT_EQ(dialog.LogOf("command"), c.commands);
        // Closes the window before the next case opens its own, so two dialogs don't compete for
        // the focus.
        dialog.DestroyWindow();
    }
}

// Clicks near the top edge and then near the bottom edge of both spin controls. The last number is
// the scroll code: 0 for a line up, 1 for a line down, 8 for the end of the scroll. Every click
// gives two entries, so four clicks give eight.
TEST_F(TemplateKeysTest, TheSpinArrowsOfTheSendSetupDialog)
{
    RecordingDialog dialog(112);
    ASSERT_TRUE(dialog.Create(112));
    DialogDriver driver(dialog);
    dialog.ClearLog();
    for (int id : {1008, 1009}) {
        QWidget* bar = driver.Control(id);
        driver.ClickAt(id, QPoint(bar->width() / 2, 1));
        // Two pixels less than the height stays just inside the lower arrow; a point at the height
        // itself would lie outside the widget.
        driver.ClickAt(id, QPoint(bar->width() / 2, bar->height() - 2));
    }
    EXPECT_EQ(dialog.LogOf("vscroll"), (Lines{"vscroll 1008 0", "vscroll 1008 8", "vscroll 1008 1", "vscroll 1008 8",
                                              "vscroll 1009 0", "vscroll 1009 8", "vscroll 1009 1", "vscroll 1009 8"}));
}

} // namespace
