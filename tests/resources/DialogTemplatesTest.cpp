// The program's six dialog templates: each loads and passes the check, and
// holds the caption, geometry, controls, texts and styles that the windows
// and the keyboard rules of the dialog host rely on.

#include "ProgramTemplates.h"
#include "SjisLiteral.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>

namespace {

// Loads the program's dialog templates by id and compares them with tables written out by hand.
// Load fetches a template and reports a failure, KindLetter and Mnemonic boil controls down to
// single characters, and the tests walk either the rows of a table or all the templates. The first
// tests pin exact data: captions, rectangles, texts and style bits. The later ones check rules
// across neighbouring controls, where template order matters because tab stops, groups and label
// mnemonics all follow it. Each test loads its own copy, so they share nothing but constants.
const DWORD kSetupStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
// Only the send window, 109, has a system menu; the other five rows use the setup style as it is.
const DWORD kSendStyle = kSetupStyle | WS_SYSMENU;

DialogTemplate Load(int id)
{
    DialogTemplate tmpl{};
    std::string error;
    // A failed load is reported but does not stop the caller, which then gets whatever the record
    // holds. Callers therefore check an index or use at() before they touch a control.
    EXPECT_TRUE(LoadDialogTemplate(id, tmpl, &error)) << "template " << id << ": " << error;
    return tmpl;
}

// One letter a kind, so that a row can spell a template's controls.
char KindLetter(ControlKind kind)
{
    switch (kind) {
    case ControlKind::PushButton: return 'P';
    case ControlKind::AutoRadioButton: return 'R';
    case ControlKind::GroupBox: return 'G';
    case ControlKind::StaticText: return 'S';
    case ControlKind::Icon: return 'I';
    case ControlKind::Edit: return 'E';
    case ControlKind::ComboBox: return 'C';
    case ControlKind::ListBox: return 'L';
    case ControlKind::ScrollBar: return 'B';
    }
    // Reached only by a value outside the cases above. No row contains '?', so such a control
    // fails the comparison of kinds.
    return '?';
}

// The mnemonic letter of a text, upper-cased, or 0 when it has none. "&&"
// is a literal ampersand.
char Mnemonic(const std::string& text)
{
    // Stops one short of the end, so an ampersand in last place has no letter after it and counts
    // as none. The sum i + 1 also keeps an empty text from wrapping below zero.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        // Going byte by byte works for Shift-JIS, because the second byte of a character is never
        // below 0x40 and '&' is 0x26.
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            // Steps over the second ampersand as well, or it would be taken as the start of a
            // mnemonic. In "A&&B&C" the pair is passed and the result is 'C'.
            ++i;
            continue;
        }
        // toupper is undefined for negative values other than EOF, and a Shift-JIS byte may be
        // negative as a plain char.
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

bool IsDefaultButton(const ControlTemplate& c)
{
    // The button type is a number in the low bits, not a flag. BS_AUTORADIOBUTTON is 9 and shares
    // bit 1 with BS_DEFPUSHBUTTON, so the type has to be masked out and compared whole.
    return c.kind == ControlKind::PushButton && (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

TEST(ProgramTemplates, AreTheSixOfTheProgram)
{
    EXPECT_EQ(DialogTemplateIds(), (std::vector<int>{109, 110, 111, 112, 113, 115}));
}

TEST(ProgramTemplates, EveryOneLoadsAndPassesTheCheck)
{
    for (int id : DialogTemplateIds()) {
        DialogTemplate tmpl{};
        std::string error;
        ASSERT_TRUE(LoadDialogTemplate(id, tmpl, &error)) << id << ": " << error;
        EXPECT_EQ(tmpl.id, id);
        // ValidateDialogTemplate returns its complaint as text; an empty one means that the
        // template passed.
        EXPECT_EQ(ValidateDialogTemplate(tmpl), "") << id;
    }
}

TEST(ProgramTemplates, UnknownIdsAreRefusedWithAReason)
{
    // 108 and 116 lie just outside the range of ids, and 114 is the gap inside it.
    for (int id : {0, -1, 1, 108, 114, 116}) {
        DialogTemplate tmpl{};
        // A marker value that no template has, so any write to the record by a failed load shows
        // up.
        tmpl.id = 4711;
        std::string error;
        EXPECT_FALSE(LoadDialogTemplate(id, tmpl, &error)) << id;
        EXPECT_NE(error.find(std::to_string(id)), std::string::npos) << error;
        EXPECT_EQ(tmpl.id, 4711) << "a failed load must leave the record alone";
    }
}

// What one dialog must look like. The kinds and ids run in parallel, one entry for each control:
// in 109 the third letter is C and the third id 1000, so the third control is a combo box with id
// 1000. Controls that nobody addresses by id have -1. Adding or moving a control changes both
// lists, and also the indexes in the text and rectangle tables.
struct DialogRow {
    int id;
    const char* caption;
    int x, y, cx, cy;
    DWORD style;
    const char* kinds;        // one KindLetter a control, in template order
    std::vector<int> ids;     // control ids in template order
    int defaultButton;        // id of the BS_DEFPUSHBUTTON, 0 for none
};

const DialogRow kDialogRows[] = {
    {109, "Ｐベルにメッセージを送りますよ", 0, 0, 205, 144, kSendStyle, "GSCSSSSPSEGSPPPPPSSS",
     {-1, -1, 1000, -1, 1005, -1, 1006, 1008, -1, 1003, -1, 1004, 1, 3, 2, 1011, 1012, -1, -1, -1}, 0},
    {110, "モデム情報のせってい", 20, 20, 150, 87, kSetupStyle, "SCGRRSEPP",
     {-1, 1000, 1013, 1001, 1002, -1, 1003, 1, 2}, 1},
    {111, "せってい", 20, 20, 155, 60, kSetupStyle, "PPP", {1008, 1007, 2}, 2},
    {112, "送信情報のせってい", 30, 20, 185, 110, kSetupStyle, "GSESBEGSESEBPP",
     {1013, -1, 1003, -1, 1008, 1004, 1015, -1, 1005, -1, 1006, 1009, 1, 2}, 1},
    {113, "KOTOBEL2について", 20, 20, 201, 86, kSetupStyle, "SSSSIPIGII",
     {-1, 1010, -1, -1, -1, 1, -1, -1, -1, -1}, 1},
    {115, "ばんごうかんり", 20, 20, 234, 156, kSetupStyle, "SGLSESESGRRPPPP",
     {-1, -1, 1016, -1, 1003, -1, 1004, -1, -1, 1001, 1002, 3, 4, 5, 1}, 1},
};

TEST(ProgramTemplates, DialogsHaveTheirCaptionGeometryStyleAndControls)
{
    for (const DialogRow& row : kDialogRows) {
        SCOPED_TRACE(row.id);
        const DialogTemplate tmpl = Load(row.id);
        EXPECT_EQ(U(tmpl.caption), row.caption);
        EXPECT_EQ(tmpl.caption, S(row.caption));
        EXPECT_EQ(tmpl.x, row.x);
        EXPECT_EQ(tmpl.y, row.y);
        EXPECT_EQ(tmpl.cx, row.cx);
        EXPECT_EQ(tmpl.cy, row.cy);
        EXPECT_EQ(tmpl.style, row.style);
        // "ＭＳ 明朝" with its half-width space, spelled in Shift-JIS bytes.
        EXPECT_EQ(tmpl.fontName, "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9");
        EXPECT_EQ(tmpl.pointSize, 10);

        std::string kinds;
        std::vector<int> ids;
        // Stays 0 when no button is the default, which is what the row of 109 expects.
        int defaultButton = 0;
        for (const ControlTemplate& c : tmpl.controls) {
            kinds += KindLetter(c.kind);
            ids.push_back(c.id);
            if (IsDefaultButton(c))
                defaultButton = c.id;
        }
        // Comparing whole strings and lists catches a missing, extra or moved control, not just a
        // changed one.
        EXPECT_EQ(kinds, row.kinds);
        EXPECT_EQ(ids, row.ids);
        EXPECT_EQ(defaultButton, row.defaultButton);
    }
}

// Controls are found by position here, because many labels share the id -1.
struct TextRow {
    int id;
    std::size_t index; // position in template order
    const char* text;  // UTF-8
};

// Texts byte for byte, among them those whose blanks matter: the ASCII space
// in "だれに？ (&W)", the three ASCII spaces of "かいしゃ   ：", the two
// full-width spaces of "だれ(&W)　　：", the two ASCII spaces between the
// full-width words of "ＮＴＴ  ＤＯＣＯＭＯ" and the full-width tilde of
// "ば～じょん(&V)".
const TextRow kTextRows[] = {
    {109, 0, "ばんごう"},
    {109, 1, "だれに？ (&W)"},
    {109, 2, ""},
    {109, 3, "Ｐベルのばんごう"},
    {109, 7, "ばんごうかんり(&E)"},
    {109, 8, "なんておくるの？(&M)："},
    {109, 12, "おくる(&O)"},
    {109, 13, "コードだけ(&C)"},
    {109, 14, "おしまい(&X)"},
    {109, 16, "ば～じょん(&V)"},
    {109, 19, "："},
    {110, 0, "ポート(&P)："},
    {110, 2, "回線タイプ"},
    {110, 3, "トーン(&1)"},
    {110, 5, "初期化コマンド(&C)："},
    {110, 7, "へんこう(&O)"},
    {111, 1, "そうしんするときのせってい(&S)"},
    {111, 2, "やめる(&X)"},
    {112, 0, "ＮＴＴ  ＤＯＣＯＭＯ"},
    {112, 3, "待ち時間(&2)"},
    {112, 6, "東京テレメッセージ"},
    {112, 12, "せってい(&O)"},
    {113, 0, "KOTOBEL2.EXE"},
    {113, 1, ""},
    {113, 4, "109"},
    {113, 5, "わかった(&O)"},
    {113, 6, "118"},
    {113, 8, "116"},
    {113, 9, "117"},
    {115, 0, "もうこんだけあるよ(&L)："},
    {115, 3, "だれ(&W)　　："},
    {115, 7, "かいしゃ   ："},
    {115, 9, "NTT DOCOMO(&1)"},
    {115, 10, "TOKYO-TELEMESSAGE(&2)"},
    {115, 13, "おきかえ(&R)"},
    {115, 14, "おしまい(&O)"},
};

TEST(ProgramTemplates, ControlTextsAreExact)
{
    for (const TextRow& row : kTextRows) {
        SCOPED_TRACE(testing::Message() << row.id << " #" << row.index << " " << row.text);
        const DialogTemplate tmpl = Load(row.id);
        // Must come before the subscript below, which has no bounds check of its own.
        ASSERT_LT(row.index, tmpl.controls.size());
        EXPECT_EQ(tmpl.controls[row.index].text, S(row.text));
    }
}

// The same blanks once more as raw Shift-JIS bytes, so that a conversion
// that maps them differently from our own test helper is caught too.
TEST(ProgramTemplates, BlanksAreTheRightBytes)
{
    struct Row {
        int id;
        std::size_t index;
        std::string bytes;
    };
    // A hex escape in C++ swallows every hex digit that follows it. A text that goes on with a
    // digit or a letter from A to F right after an escape has to be split into two literals.
    const Row rows[] = {
        {109, 1, "\x82\xBE\x82\xEA\x82\xC9\x81\x48 (&W)"},
        {109, 16, "\x82\xCE\x81\x60\x82\xB6\x82\xE5\x82\xF1(&V)"},
        {115, 3, "\x82\xBE\x82\xEA(&W)\x81\x40\x81\x40\x81\x46"},
        {115, 7, "\x82\xA9\x82\xA2\x82\xB5\x82\xE1   \x81\x46"},
        {112, 0, "\x82\x6D\x82\x73\x82\x73  \x82\x63\x82\x6E\x82\x62\x82\x6E\x82\x6C\x82\x6E"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.id << " #" << row.index);
        // at() throws when the control is missing, and gtest reports that as a failure.
        EXPECT_EQ(Load(row.id).controls.at(row.index).text, row.bytes);
    }
}

// Position and size in dialog units, relative to the dialog, so x + cx has to stay within the
// width in kDialogRows. The last button of 109 ends at 136 + 60 = 196 of 205.
struct RectRow {
    int id;
    std::size_t index;
    int x, y, cx, cy;
};

// A sample of each dialog, not every control. The height of a drop-down combo box, such as the 60
// of 109 #2, includes its opened list.
const RectRow kRectRows[] = {
    {109, 2, 92, 12, 99, 60},    {109, 9, 92, 72, 103, 12},  {109, 14, 136, 108, 60, 14},
    {109, 19, 80, 38, 8, 7},     {110, 1, 60, 3, 79, 58},    {111, 1, 10, 22, 135, 15},
    {112, 4, 111, 29, 10, 14},   {112, 11, 111, 72, 10, 14}, {113, 5, 20, 53, 60, 28},
    {113, 7, 109, 49, 74, 32},   {115, 2, 10, 15, 215, 40},  {115, 14, 10, 137, 50, 14},
};

TEST(ProgramTemplates, ControlRectanglesAreExact)
{
    for (const RectRow& row : kRectRows) {
        SCOPED_TRACE(testing::Message() << row.id << " #" << row.index);
        // A copy, because the template that Load returns is gone at the end of this statement and
        // a reference into it would dangle.
        const ControlTemplate c = Load(row.id).controls.at(row.index);
        EXPECT_EQ(c.x, row.x);
        EXPECT_EQ(c.y, row.y);
        EXPECT_EQ(c.cx, row.cx);
        EXPECT_EQ(c.cy, row.cy);
    }
}

// Every bit in required must be set and none in forbidden; a forbidden value of 0 rules nothing
// out. Bits in neither mask are not checked. The reason is printed when the row fails.
struct StyleRow {
    int id;
    int controlId;
    DWORD required;
    DWORD forbidden;
    const char* why;
};

// Part of every row below, and the last thing a new row should forget: without WS_VISIBLE a
// control would load but not show.
const DWORD kControl = WS_CHILD | WS_VISIBLE;

const StyleRow kStyleRows[] = {
    {109, 1000, kControl | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, CBS_SORT,
     "the recipients are listed in phone book order"},
    {109, 1003, kControl | WS_BORDER | WS_TABSTOP, ES_AUTOHSCROLL | ES_READONLY,
     "the message field takes no more than fits its width"},
    {109, 1, kControl | WS_GROUP | WS_TABSTOP, BS_DEFPUSHBUTTON,
     "no default button in the send window; the bottom buttons' group starts here"},
    {109, 1008, kControl | WS_GROUP | WS_TABSTOP, BS_DEFPUSHBUTTON, "a plain push button in a group of its own"},
    {109, 3, kControl | WS_TABSTOP, BS_DEFPUSHBUTTON | WS_GROUP, "in the group of the bottom buttons"},
    {109, 1012, kControl | WS_TABSTOP, BS_DEFPUSHBUTTON | WS_GROUP, "in the group of the bottom buttons"},
    {109, 1004, kControl | WS_GROUP, WS_TABSTOP, "the code line is a label, no tab stop"},
    {110, 1000, kControl | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 0, "the sorted port list"},
    {110, 1001, kControl | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, "the first radio button opens the group"},
    {110, 1002, kControl | BS_AUTORADIOBUTTON, WS_GROUP | WS_TABSTOP, "the second stays in the group"},
    {110, 1003, kControl | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, "the command scrolls"},
    {110, 2, kControl | WS_TABSTOP, BS_DEFPUSHBUTTON, "cancel is not the default"},
    {111, 2, kControl | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, "Enter cancels the setup menu"},
    {111, 1008, kControl | WS_TABSTOP, BS_DEFPUSHBUTTON, "a plain push button"},
    {112, 1004, kControl | ES_READONLY | WS_BORDER | WS_TABSTOP, ES_AUTOHSCROLL, "the wait cannot be typed"},
    {112, 1006, kControl | ES_READONLY | WS_BORDER | WS_TABSTOP, ES_AUTOHSCROLL, "the wait cannot be typed"},
    {112, 1008, kControl | SBS_VERT, WS_TABSTOP, "the spin arrows take no tab stop"},
    {112, 1009, kControl | SBS_VERT, WS_TABSTOP, "the spin arrows take no tab stop"},
    {112, 1003, kControl | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, ES_READONLY, "the end code is typed"},
    {113, 1010, kControl | WS_GROUP, WS_TABSTOP, "the version is a plain static text"},
    {115, 1016, kControl | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
     LBS_SORT, "the phone book list is in list order and notifies"},
    {115, 1001, kControl | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, "the first radio button opens the group"},
    {115, 1002, kControl | BS_AUTORADIOBUTTON, WS_GROUP | WS_TABSTOP, "the second stays in the group"},
    {115, 3, kControl | WS_GROUP | WS_TABSTOP, BS_DEFPUSHBUTTON, "the buttons after the radio group start anew"},
    {115, 1, kControl | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, "Enter closes the phone book"},
};

TEST(ProgramTemplates, StylesThatTheKeyboardRulesRelyOn)
{
    for (const StyleRow& row : kStyleRows) {
        SCOPED_TRACE(testing::Message() << row.id << " id " << row.controlId << ": " << row.why);
        // Has to outlive the search, since found points into its list of controls.
        const DialogTemplate tmpl = Load(row.id);
        const ControlTemplate* found = nullptr;
        for (const ControlTemplate& c : tmpl.controls) {
            if (c.id == row.controlId)
                found = &c;
        }
        // Ends the test before the null pointer is used when no control has the id.
        ASSERT_NE(found, nullptr);
        // Comparing with the whole mask demands all of its bits; a test for nonzero would accept
        // any one of them.
        EXPECT_EQ(found->style & row.required, row.required);
        EXPECT_EQ(found->style & row.forbidden, 0u);
    }
}

TEST(ProgramTemplates, EveryControlIsAVisibleChildAndEveryButtonATabStop)
{
    for (int id : DialogTemplateIds()) {
        // The loop keeps the whole loaded template alive, because controls is a data member of the
        // temporary. Going through a function that returns a reference would not give that
        // guarantee before C++23.
        for (const ControlTemplate& c : Load(id).controls) {
            SCOPED_TRACE(testing::Message() << id << " id " << c.id << " " << U(c.text));
            EXPECT_EQ(c.style & kControl, kControl);
            EXPECT_EQ(c.style & WS_DISABLED, 0u);
            if (c.kind == ControlKind::PushButton) {
                EXPECT_NE(c.style & WS_TABSTOP, 0u);
            }
            if (c.kind == ControlKind::StaticText) {
                // SS_LEFT is 0, so it cannot be tested as a bit; the type field has to be masked
                // and compared.
                EXPECT_EQ(c.style & SS_TYPEMASK, SS_LEFT);
            }
        }
    }
}

// A mnemonic must pick one control, so no two texts of a dialog may share it.
TEST(ProgramTemplates, MnemonicsAreUniqueWithinEachDialog)
{
    for (int id : DialogTemplateIds()) {
        // A new map for each dialog, because letters may repeat between dialogs: both 109 and 110
        // use O.
        std::map<char, std::string> seen;
        for (const ControlTemplate& c : Load(id).controls) {
            // Digits count as well as letters; 112 uses 1 to 4 for its labels.
            const char letter = Mnemonic(c.text);
            if (letter == 0)
                continue;
            // emplace leaves an existing entry alone and returns it, so the message can name both
            // texts that claim the letter.
            const auto [it, inserted] = seen.emplace(letter, U(c.text));
            EXPECT_TRUE(inserted) << id << ": " << U(c.text) << " and " << it->second;
        }
    }
}

// A label's mnemonic moves the focus to the next tab stop after it; that
// must be the field the label names.
TEST(ProgramTemplates, LabelMnemonicsLeadToTheirFields)
{
    struct Row {
        int id;
        const char* label;
        int field;
    };
    const Row rows[] = {
        {109, "だれに？ (&W)", 1000},   {109, "なんておくるの？(&M)：", 1003},
        {110, "ポート(&P)：", 1000},    {110, "初期化コマンド(&C)：", 1003},
        {112, "終了コード(&1)", 1003},  {112, "待ち時間(&2)", 1004},
        {112, "終了コード(&3)", 1005},  {112, "待ち時間(&4)", 1006},
        {115, "もうこんだけあるよ(&L)：", 1016}, {115, "だれ(&W)　　：", 1003},
        {115, "ばんごう(&N)：", 1004},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.id << " " << row.label);
        const DialogTemplate tmpl = Load(row.id);
        std::size_t i = 0;
        // Labels have no id of their own, so they are found by their exact text. Changing a label
        // means changing it here too.
        while (i < tmpl.controls.size() && tmpl.controls[i].text != S(row.label))
            ++i;
        ASSERT_LT(i, tmpl.controls.size());
        // WS_GROUP on the label ends the group before it, so arrow keys in the preceding controls
        // do not run on into this field.
        EXPECT_NE(tmpl.controls[i].style & WS_GROUP, 0u);
        int next = 0;
        // Takes the first tab stop after the label and ignores the controls in between. In 112 the
        // label "待ち時間(&2)" is followed by scroll bar 1008, which has no tab stop, and then by
        // field 1004, so the result is 1004. Giving the scroll bar a tab stop would send the focus
        // there instead. If nothing is found, next stays 0 and matches no row.
        for (std::size_t j = i + 1; j < tmpl.controls.size() && next == 0; ++j) {
            if (tmpl.controls[j].style & WS_TABSTOP)
                next = tmpl.controls[j].id;
        }
        EXPECT_EQ(next, row.field);
    }
}

// Arrow keys move within a group. A run of radio buttons must open its own
// group, with the tab stop on its first button, and the control after the
// run must open the next one, or the arrows would leave the run.
TEST(ProgramTemplates, RadioButtonsFormAGroupOfTheirOwn)
{
    int runs = 0;
    for (int id : DialogTemplateIds()) {
        const std::vector<ControlTemplate> controls = Load(id).controls;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            // Lets only the first button of a run through. In 110, "SCGRRSEPP", the button at
            // index 3 starts a run and the one at index 4 is skipped.
            if (controls[i].kind != ControlKind::AutoRadioButton ||
                (i > 0 && controls[i - 1].kind == ControlKind::AutoRadioButton))
                continue;
            ++runs;
            SCOPED_TRACE(testing::Message() << id << " run at id " << controls[i].id);
            EXPECT_EQ(controls[i].style & (WS_GROUP | WS_TABSTOP), WS_GROUP | WS_TABSTOP);
            std::size_t j = i + 1;
            // Walks the rest of the run and leaves j on the first control after it, index 5 in
            // 110. A second button with WS_GROUP would split the run into two groups.
            for (; j < controls.size() && controls[j].kind == ControlKind::AutoRadioButton; ++j)
                EXPECT_EQ(controls[j].style & (WS_GROUP | WS_TABSTOP), 0u) << controls[j].id;
            // A run at the very end of a template has no control to close its group, and the
            // subscript below would go out of bounds.
            ASSERT_LT(j, controls.size());
            EXPECT_NE(controls[j].style & WS_GROUP, 0u) << controls[j].id;
        }
    }
    // Dialogs 110 and 115 have one run each. Without this count the test would pass even if the
    // loop found no radio buttons at all.
    EXPECT_EQ(runs, 2);
}

TEST(ProgramTemplates, IconsNameTheProgramsIconResources)
{
    // A multiset ignores the order but keeps duplicates, so an icon used twice would fail. The
    // text of an icon control is its resource id in digits.
    std::multiset<std::string> icons;
    for (int id : DialogTemplateIds()) {
        for (const ControlTemplate& c : Load(id).controls) {
            if (c.kind == ControlKind::Icon)
                icons.insert(c.text);
        }
    }
    EXPECT_EQ(icons, (std::multiset<std::string>{"109", "116", "117", "118"}));
}

// The two lines of the rights notice are plain text that fits its controls:
// a half-width column of the fixed-pitch dialog font is about four dialog
// units wide.
TEST(ProgramTemplates, RightsNoticeFitsItsLines)
{
    const DialogTemplate tmpl = Load(113);
    // The two notice lines stand at positions 2 and 3 of 113, and both have the id -1, so only the
    // position tells them apart.
    for (std::size_t index : {2u, 3u}) {
        const ControlTemplate& line = tmpl.controls.at(index);
        SCOPED_TRACE(U(line.text));
        EXPECT_FALSE(line.text.empty());
        // A single ampersand would be taken as a mnemonic mark and vanish from the notice.
        EXPECT_EQ(Mnemonic(line.text), 0);
        // Bytes can stand for columns, because in Shift-JIS a half-width character takes one byte
        // and a full-width one two bytes and two columns. A line of 40 bytes needs about 160
        // units. The cast keeps the comparison between signed numbers.
        EXPECT_LE(static_cast<int>(line.text.size()) * 4, line.cx);
    }
}

} // namespace
