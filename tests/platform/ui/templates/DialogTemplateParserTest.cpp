// The text form of templates and the template check: a sound small template
// comes out field for field, and broken ones are refused with the reason.

#include "templates/DialogTemplate.h"
#include "SjisLiteral.h"

#include <gtest/gtest.h>

namespace {

const char kHead[] =
    "dialog 200 \"Test\" 5 6 100 50 WS_POPUP|WS_VISIBLE|WS_CAPTION|DS_SETFONT\n"
    "font 10 \"ＭＳ 明朝\"\n";

// A complete style for a sound push button, so that a row using it fails for its own fault and not
// for its style. It has no line break at its end; a row that adds another line must supply one.
const char kButton[] = "WS_CHILD|WS_VISIBLE|BS_PUSHBUTTON|WS_TABSTOP";

// The result is a whole template text: the two head lines followed by the given lines unchanged.
std::string WithControls(const std::string& controls)
{
    return kHead + controls;
}

// The sample puts the freedoms of the text form into one sound template, and each field of the
// resulting record is then compared with a value written out by hand.
TEST(ParseDialogTemplate, ReadsEveryFieldOfASoundTemplate)
{
    // The text mixes both kinds of line end, indents lines with a tab or blanks, has a tab between
    // two fields, holds comments and an empty line, and ends without a line break. None of this
    // may show in the record.
    const std::string text =
        "# A comment, then a blank line.\r\n"
        "\r\n"
        "dialog 200 \"テスト \\\"1\\\"\" 5 6 100 50 WS_POPUP|WS_VISIBLE|WS_CAPTION|WS_SYSMENU|DS_SETFONT\r\n"
        "\tfont 9 \"ＭＳ 明朝\"\n"
        "  # An indented comment.\n"
        "control -1 StaticText \"だれ(&W)　　：\" 0 0 40 8 WS_CHILD|WS_VISIBLE|SS_LEFT|WS_GROUP\n"
        "control -1 GroupBox \"\" 0 10 100 40 WS_CHILD|WS_VISIBLE|BS_GROUPBOX\n"
        "control 1001 AutoRadioButton \"a\\\\b\" 4 20 30 10 WS_CHILD|WS_VISIBLE|BS_AUTORADIOBUTTON|WS_GROUP|WS_TABSTOP\n"
        "control 1 PushButton \"OK\" 60 36 40 14\tWS_CHILD|WS_VISIBLE|BS_DEFPUSHBUTTON|WS_TABSTOP|WS_DISABLED\n"
        "control 1016 ListBox \"\" 0 0 1 1 WS_CHILD|LBS_NOTIFY|LBS_SORT|WS_VSCROLL\n"
        "control 7 Icon \"118\" 50 0 18 20 WS_CHILD|WS_VISIBLE|SS_ICON";
    // The record starts zeroed, so a field the parser forgets to fill shows up as zero below.
    DialogTemplate tmpl{};
    std::string error;
    ASSERT_TRUE(ParseDialogTemplate(text, tmpl, &error)) << error;

    EXPECT_EQ(tmpl.id, 200);
    // After the C++ escapes the template holds \"1\", and the parser must turn that into plain
    // quotes. The text is given as UTF-8 and the record is compared in the form that S produces.
    EXPECT_EQ(tmpl.caption, S("テスト \"1\""));
    EXPECT_EQ(tmpl.x, 5);
    EXPECT_EQ(tmpl.y, 6);
    EXPECT_EQ(tmpl.cx, 100);
    EXPECT_EQ(tmpl.cy, 50);
    // The names joined by | must come out as a single value with all their bits. WS_SYSMENU can
    // stand here only because WS_CAPTION is there too, as one of the broken rows shows.
    EXPECT_EQ(tmpl.style, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_SETFONT);
    EXPECT_EQ(tmpl.fontName, S("ＭＳ 明朝"));
    EXPECT_EQ(tmpl.pointSize, 9);

    // A local mirror of the control record, so that the table below can be read row by row against
    // the text above.
    struct Expected {
        int id;
        ControlKind kind;
        std::string text;
        int x, y, cx, cy;
        DWORD style;
    };
    // The order is that of the control lines in the text. SS_LEFT is missing from the first row
    // because its value is 0 and adds no bit. The two rows with id -1 are no duplicates to the
    // parser, and the doubled backslash of the radio button's text has become a single one.
    const Expected expected[] = {
        {-1, ControlKind::StaticText, S("だれ(&W)　　："), 0, 0, 40, 8, WS_CHILD | WS_VISIBLE | WS_GROUP},
        {-1, ControlKind::GroupBox, "", 0, 10, 100, 40, WS_CHILD | WS_VISIBLE | BS_GROUPBOX},
        {1001, ControlKind::AutoRadioButton, "a\\b", 4, 20, 30, 10,
         WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
        {1, ControlKind::PushButton, "OK", 60, 36, 40, 14,
         WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_DISABLED},
        {1016, ControlKind::ListBox, "", 0, 0, 1, 1, WS_CHILD | LBS_NOTIFY | LBS_SORT | WS_VSCROLL},
        {7, ControlKind::Icon, "118", 50, 0, 18, 20, WS_CHILD | WS_VISIBLE | SS_ICON},
    };
    // The loop indexes the parsed controls by the length of the expected table, so a shorter
    // result has to stop the test here.
    ASSERT_EQ(tmpl.controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // The index is added to each failure message, which otherwise would not tell which control
        // differs.
        SCOPED_TRACE(i);
        const ControlTemplate& c = tmpl.controls[i];
        EXPECT_EQ(c.id, expected[i].id);
        EXPECT_EQ(c.kind, expected[i].kind);
        EXPECT_EQ(c.text, expected[i].text);
        EXPECT_EQ(c.x, expected[i].x);
        EXPECT_EQ(c.y, expected[i].y);
        EXPECT_EQ(c.cx, expected[i].cx);
        EXPECT_EQ(c.cy, expected[i].cy);
        EXPECT_EQ(c.style, expected[i].style);
    }
}

// One control of each kind, each with a style its kind accepts. All nine lie on the same 10 by 10
// units, so controls that overlap are not refused, and none has WS_VISIBLE, so that is not
// required either.
TEST(ParseDialogTemplate, AcceptsEveryKindAndADialogWithoutFont)
{
    // The dialog has no font line and its style leaves out DS_SETFONT. The two belong together:
    // the broken rows refuse either one without the other.
    const std::string text =
        "dialog 1 \"\" 0 0 200 100 WS_POPUP\n"
        "control 1 PushButton \"\" 0 0 10 10 WS_CHILD|BS_PUSHBUTTON\n"
        "control 2 AutoRadioButton \"\" 0 0 10 10 WS_CHILD|BS_AUTORADIOBUTTON\n"
        "control 3 GroupBox \"\" 0 0 10 10 WS_CHILD|BS_GROUPBOX\n"
        "control 4 StaticText \"\" 0 0 10 10 WS_CHILD|SS_LEFT\n"
        "control 5 Icon \"109\" 0 0 10 10 WS_CHILD|SS_ICON\n"
        "control 6 Edit \"\" 0 0 10 10 WS_CHILD|ES_LEFT|ES_AUTOHSCROLL|ES_READONLY|WS_BORDER\n"
        "control 7 ComboBox \"\" 0 0 10 10 WS_CHILD|CBS_DROPDOWNLIST|CBS_SORT|WS_HSCROLL\n"
        "control 8 ListBox \"\" 0 0 10 10 WS_CHILD|LBS_NOINTEGRALHEIGHT|LBS_DISABLENOSCROLL\n"
        "control 9 ScrollBar \"\" 0 0 10 10 WS_CHILD|SBS_VERT\n";
    DialogTemplate tmpl{};
    std::string error;
    ASSERT_TRUE(ParseDialogTemplate(text, tmpl, &error)) << error;
    EXPECT_EQ(tmpl.controls.size(), 9u);
    EXPECT_EQ(tmpl.fontName, "");
    // A sound font needs a positive size, so 0 can only mean that no font was given.
    EXPECT_EQ(tmpl.pointSize, 0);
    // The scroll bar comes last in the text, so finding it at the back shows that the order was
    // kept to the end.
    EXPECT_EQ(tmpl.controls.back().kind, ControlKind::ScrollBar);
}

// One text that must be refused. The name only labels failures; the reason is searched for within
// the error, so it may be a fragment.
struct BrokenRow {
    const char* name;
    std::string text;
    const char* reason; // a piece of the error that names the fault
};

const BrokenRow kBrokenRows[] = {
    // Syntax.
    {"empty text", "", "no dialog line"},
    {"only comments", "# nothing\n\n", "no dialog line"},
    {"unknown record", WithControls("button 1 PushButton \"\" 0 0 10 10 WS_CHILD\n"), "line 3: unknown record"},
    {"control before dialog", "control 1 PushButton \"\" 0 0 10 10 WS_CHILD\n", "line 1: control line before"},
    {"font before dialog", "font 10 \"x\"\n", "line 1: font line before"},
    {"second dialog line", WithControls(kHead), "line 3: second dialog line"},
    {"second font line", WithControls("font 9 \"y\"\n"), "line 3: second font line"},
    {"unterminated text", WithControls("control 1 PushButton \"OK 0 0 10 10 " + std::string(kButton)),
     "line 3: text without its closing quote"},
    {"unknown escape", WithControls("control 1 PushButton \"O\\K\" 0 0 10 10 " + std::string(kButton)),
     "line 3: unknown escape"},
    {"quote glued to the next field", WithControls("control 1 PushButton \"OK\"0 0 10 10 " + std::string(kButton)),
     "closing quote not followed by a blank"},
    {"unquoted text", WithControls("control 1 PushButton OK 0 0 10 10 " + std::string(kButton)),
     "text must be quoted"},
    {"missing field", WithControls("control 1 PushButton \"OK\" 0 0 10 " + std::string(kButton)),
     "line 3: height is not a number"},
    {"missing style", WithControls("control 1 PushButton \"OK\" 0 0 10 10\n"), "line 3: missing style"},
    {"extra field", WithControls("control 1 PushButton \"OK\" 0 0 10 10 " + std::string(kButton) + " 7\n"),
     "line 3: unexpected field \"7\""},
    {"number with junk", WithControls("control 1 PushButton \"OK\" 0 0 10x 10 " + std::string(kButton)),
     "width is not a number: \"10x\""},
    {"number out of range", WithControls("control 70000 PushButton \"OK\" 0 0 10 10 " + std::string(kButton)),
     "control id is not a number"},
    {"quoted number", WithControls("control \"1\" PushButton \"OK\" 0 0 10 10 " + std::string(kButton)),
     "control id is not a number"},
    {"unknown kind", WithControls("control 1 Button \"OK\" 0 0 10 10 " + std::string(kButton)),
     "line 3: unknown control kind \"Button\""},
    {"kind in the wrong case", WithControls("control 1 pushbutton \"OK\" 0 0 10 10 " + std::string(kButton)),
     "unknown control kind"},
    {"unknown style", WithControls("control 1 PushButton \"OK\" 0 0 10 10 WS_CHILD|WS_TABSTP\n"),
     "line 3: unknown style name \"WS_TABSTP\""},
    {"empty style name", WithControls("control 1 PushButton \"OK\" 0 0 10 10 WS_CHILD||WS_VISIBLE\n"),
     "unknown style name \"\""},
    {"text outside Shift-JIS",
     WithControls("control 1 PushButton \"\xF0\x9F\x93\x9F\" 0 0 10 10 " + std::string(kButton)),
     "line 3: text cannot be written in Shift-JIS"},
    {"invalid UTF-8", WithControls("control 1 PushButton \"\xFF\" 0 0 10 10 " + std::string(kButton)),
     "cannot be written in Shift-JIS"},

    // The check of the records.
    {"duplicate id", WithControls("control 3 PushButton \"A\" 0 0 10 10 " + std::string(kButton) + "\n" +
                                  "control 3 PushButton \"B\" 20 0 10 10 " + kButton),
     "line 4: template 200: control 2 (id 3): duplicate id"},
    {"id below -1", WithControls("control -2 PushButton \"A\" 0 0 10 10 " + std::string(kButton)), "the id must be"},
    {"zero width", WithControls("control 1 PushButton \"A\" 0 0 0 10 " + std::string(kButton)), "size must be positive"},
    {"zero height", WithControls("control 1 PushButton \"A\" 0 0 10 0 " + std::string(kButton)), "size must be positive"},
    {"negative width", WithControls("control 1 PushButton \"A\" 20 0 -10 10 " + std::string(kButton)),
     "size must be positive"},
    {"zero dialog width", "# A comment first.\ndialog 1 \"\" 0 0 0 50 WS_POPUP\n",
     "line 2: template 1: the dialog's size must be positive"},
    {"negative dialog height", "dialog 1 \"\" 0 0 50 -5 WS_POPUP\n", "the dialog's size must be positive"},
    {"control past the right edge", WithControls("control 1 PushButton \"A\" 91 0 10 10 " + std::string(kButton)),
     "outside the dialog's area"},
    {"control past the bottom", WithControls("control 1 PushButton \"A\" 0 41 10 10 " + std::string(kButton)),
     "outside the dialog's area"},
    {"control at a negative position", WithControls("control 1 PushButton \"A\" -1 0 10 10 " + std::string(kButton)),
     "outside the dialog's area"},
    {"control without WS_CHILD", WithControls("control 1 PushButton \"A\" 0 0 10 10 WS_VISIBLE|WS_TABSTOP\n"),
     "must hold WS_CHILD"},
    {"dialog without WS_POPUP", "dialog 1 \"\" 0 0 50 50 WS_VISIBLE\n", "must hold WS_POPUP"},
    {"system menu without caption", "dialog 1 \"\" 0 0 50 50 WS_POPUP|WS_SYSMENU\n", "needs WS_CAPTION"},
    {"DS_SETFONT without font", "dialog 1 \"\" 0 0 50 50 WS_POPUP|DS_SETFONT\n", "DS_SETFONT needs a font"},
    {"font without DS_SETFONT", "dialog 1 \"\" 0 0 50 50 WS_POPUP\nfont 10 \"x\"\n", "lacks DS_SETFONT"},
    {"font of zero points", "dialog 1 \"\" 0 0 50 50 WS_POPUP|DS_SETFONT\nfont 0 \"x\"\n", "positive point size"},
    {"two default buttons",
     WithControls("control 1 PushButton \"A\" 0 0 10 10 WS_CHILD|BS_DEFPUSHBUTTON\n"
                  "control 2 PushButton \"B\" 20 0 10 10 WS_CHILD|BS_DEFPUSHBUTTON\n"),
     "control 2 (id 2): a second default push button"},
    {"push button with a radio type", WithControls("control 1 PushButton \"A\" 0 0 10 10 WS_CHILD|BS_AUTORADIOBUTTON\n"),
     "a push button needs"},
    {"radio button without its type", WithControls("control 1 AutoRadioButton \"A\" 0 0 10 10 WS_CHILD\n"),
     "needs BS_AUTORADIOBUTTON"},
    {"group box without its type", WithControls("control -1 GroupBox \"\" 0 0 10 10 WS_CHILD\n"), "needs BS_GROUPBOX"},
    {"group box with a tab stop",
     WithControls("control -1 GroupBox \"\" 0 0 10 10 WS_CHILD|BS_GROUPBOX|WS_TABSTOP\n"), "no WS_TABSTOP"},
    {"static text with a tab stop", WithControls("control -1 StaticText \"A\" 0 0 10 10 WS_CHILD|WS_TABSTOP\n"),
     "a static text takes no focus"},
    {"static text drawn as an icon", WithControls("control -1 StaticText \"A\" 0 0 10 10 WS_CHILD|SS_ICON\n"),
     "must be SS_LEFT"},
    {"icon without SS_ICON", WithControls("control -1 Icon \"109\" 0 0 10 10 WS_CHILD\n"), "needs SS_ICON"},
    {"icon without a number", WithControls("control -1 Icon \"pager\" 0 0 10 10 WS_CHILD|SS_ICON\n"),
     "number of its icon resource"},
    {"icon with an empty text", WithControls("control -1 Icon \"\" 0 0 10 10 WS_CHILD|SS_ICON\n"),
     "number of its icon resource"},
    {"combo box that is not a drop-down list", WithControls("control 1 ComboBox \"\" 0 0 10 10 WS_CHILD|CBS_SORT\n"),
     "must be CBS_DROPDOWNLIST"},
    {"horizontal scroll bar", WithControls("control 1 ScrollBar \"\" 0 0 10 10 WS_CHILD\n"), "must be SBS_VERT"},
};

// Every row is parsed twice, with and without an error string, and the record is watched for
// changes in between.
TEST(ParseDialogTemplate, RefusesBrokenTemplatesWithTheReason)
{
    for (const BrokenRow& row : kBrokenRows) {
        SCOPED_TRACE(row.name);
        DialogTemplate tmpl{};
        // No sample uses this id, since their dialogs are numbered 200 or 1. If the parser wrote
        // into the record before it had checked everything, the number would be gone.
        tmpl.id = 4711;
        // A new string for each row keeps the message of an earlier row from matching by accident.
        std::string error;
        EXPECT_FALSE(ParseDialogTemplate(row.text, tmpl, &error));
        EXPECT_NE(error.find(row.reason), std::string::npos) << "error: " << error;
        EXPECT_EQ(tmpl.id, 4711) << "a refused template must leave the record alone";
        EXPECT_FALSE(ParseDialogTemplate(row.text, tmpl)) << "no error string wanted";
    }
}

// The id -1 may occur more than once in a dialog, while a repeated 3 is refused as a duplicate.
// The ids 0 and 65535 are accepted as well.
TEST(ParseDialogTemplate, ManyUnaddressedControlsShareTheId)
{
    DialogTemplate tmpl{};
    std::string error;
    // The last control ends exactly on the dialog's corner, 90 + 10 = 100 across and 42 + 8 = 50
    // down. It must be accepted, so the far edges belong to the allowed area.
    EXPECT_TRUE(ParseDialogTemplate(WithControls("control -1 StaticText \"a\" 0 0 10 8 WS_CHILD\n"
                                                 "control -1 StaticText \"b\" 0 10 10 8 WS_CHILD\n"
                                                 "control 0 StaticText \"c\" 0 20 10 8 WS_CHILD\n"
                                                 "control 65535 StaticText \"d\" 90 42 10 8 WS_CHILD\n"),
                                    tmpl, &error))
        << error;
    EXPECT_EQ(tmpl.controls.size(), 4u);
}

// Records built in code reach the check without the parser, so the check
// must stand on its own, also for values that no text can spell.
TEST(ValidateDialogTemplate, ChecksRecordsBuiltInCode)
{
    // BS_PUSHBUTTON has the value 0, so the style is complete for a push button without naming it.
    const ControlTemplate button{1, ControlKind::PushButton, "OK", 0, 0, 10, 10, WS_CHILD | WS_VISIBLE};
    // The style leaves out DS_SETFONT, so the record needs no font and the point size may be 0.
    // The area is again 100 by 50.
    const DialogTemplate sound{200, "T", 0, 0, 100, 50, WS_POPUP, "", 0, {button}};
    // Every row below starts from this record. If it had a fault of its own, that could hide the
    // one a row puts in, so the test stops here.
    ASSERT_EQ(ValidateDialogTemplate(sound), "");

    struct Row {
        const char* name;
        // This is a plain function pointer, so the lambdas in the table cannot capture anything;
        // all they need comes in through the reference.
        void (*spoil)(DialogTemplate&);
        const char* reason;
    };
    // The kind 42 can only be made by a cast, as the text form knows kinds by name. The id 65536
    // is one above the highest that is accepted. At x 95 the button would end at 105, beyond the
    // width of 100. In the last row x + cx would be 2147483657, more than a 32-bit int holds, and
    // the control must still be reported as outside and not slip through with a wrapped sum.
    const Row rows[] = {
        {"unknown kind", [](DialogTemplate& t) { t.controls[0].kind = static_cast<ControlKind>(42); },
         "unknown control kind 42"},
        {"duplicate id", [](DialogTemplate& t) { t.controls.push_back(t.controls[0]); }, "duplicate id"},
        {"zero height", [](DialogTemplate& t) { t.controls[0].cy = 0; }, "size must be positive"},
        {"negative dialog width", [](DialogTemplate& t) { t.cx = -100; }, "the dialog's size must be positive"},
        {"id above 65535", [](DialogTemplate& t) { t.controls[0].id = 65536; }, "the id must be"},
        {"overflowing position", [](DialogTemplate& t) { t.controls[0].x = 95; }, "outside the dialog's area"},
        {"position near the int limit", [](DialogTemplate& t) { t.controls[0].x = 2147483647; },
         "outside the dialog's area"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row spoils its own copy, so faults do not pile up from row to row and sound stays
        // as it was checked.
        DialogTemplate spoilt = sound;
        row.spoil(spoilt);
        const std::string problem = ValidateDialogTemplate(spoilt);
        // Only a piece of the message is looked for, so the check is free to add where in the
        // template the fault lies.
        EXPECT_NE(problem.find(row.reason), std::string::npos) << "problem: " << problem;
    }
}

} // namespace
