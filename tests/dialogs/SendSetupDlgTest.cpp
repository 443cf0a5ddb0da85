// The send setup dialog on a real settings file: the spin arrows of each
// wait within 0 to 60, the shaft, the cut of long end codes, and
// cancelling.
#include "DialogsTest.h"

#include "CSendSetupDlg.h"
#include "controls/DialogScrollBar.h"

#include <QString>

#include <cstring>
#include <ostream>

namespace {

// These numbers must match the ids of the dialog's controls. Spin 1008 works on the wait in 1004,
// and spin 1009 on the one in 1006.
constexpr int kDocomoEndCode = 1003;
constexpr int kDocomoWait = 1004;
constexpr int kTokyoEndCode = 1005;
constexpr int kTokyoWait = 1006;
constexpr int kDocomoSpin = 1008;
constexpr int kTokyoSpin = 1009;

// A settings file whose send section holds these values (UTF-8).
std::string FileWithSend(const std::string& docomoWait, const std::string& tokyoWait,
                         const std::string& docomoEnd = "##", const std::string& tokyoEnd = "#")
{
    // The waits are passed as text and written unchanged, so a test can also store values that the
    // arrows would never reach, such as 75.
    return kForeignComment + "\n" + kModemSection + "[送信情報]\nNTT DOCOMO終了コード=" + docomoEnd
           + "\nTOKYO TELE-MESSAGE終了コード=" + tokyoEnd + "\nNTT DOCOMO WAIT=" + docomoWait
           + "\nTOKYO TELE-MESSAGE WAIT=" + tokyoWait + "\n" + PhoneBookSection(FiveEntries(), 2) + kPositionSection
           + kForeignSection;
}

// Gives null when the control is missing or of another type. The failure is recorded with EXPECT
// because an ASSERT cannot stand in a function that returns a value, so callers must test the
// pointer before using it.
DialogScrollBar* Spin(DialogDriver& d, int id)
{
    auto* bar = dynamic_cast<DialogScrollBar*>(d.Control(id));
    EXPECT_NE(bar, nullptr) << "no scroll bar " << id;
    return bar;
}

enum class Arrow { Up, Down };

void ClickArrow(DialogDriver& d, int spin, Arrow arrow)
{
    // A missing bar has already been reported by Spin, so the click is just left out and the test
    // goes on.
    DialogScrollBar* bar = Spin(d, spin);
    if (!bar)
        return;
    // The bar itself says where its arrows are, which keeps the click right if the layout or the
    // size of the control changes.
    const QRect area = arrow == Arrow::Up ? bar->UpperArrowRect() : bar->LowerArrowRect();
    ClickOn(bar, area.center());
}

class SendSetupDlgTest : public DialogsTest {
protected:
    // Each call builds a new dialog on the same settings object, so what a dialog shows at its
    // start comes from the record and not from an earlier run.
    int Run(const std::function<void(DialogDriver&)>& steps)
    {
        CSendSetupDlg dialog;
        dialog.SetSettings(&Settings());
        return RunModal(dialog, steps);
    }

    // Reads from the file and not from the record in memory. A missing key gives an empty
    // optional, which equals no string, so it cannot pass for a stored value.
    std::optional<std::string> Stored(const std::string& key) const { return ReadBack().Value("送信情報", key); }
};

// ---------------------------------------------------------------------------
// The arrows: each spin moves its own wait by one, within 0 to 60.

struct SpinRow {
    const char* name;
    // The file holds two digits while the dialog shows a plain number: "03" opens as "3", and one
    // step up is saved as "04".
    std::string docomoFromFile;
    std::string tokyoFromFile;
    int spin;                 // the spin clicked
    std::vector<Arrow> clicks;
    std::string docomoShownFirst; // as the dialog opens
    std::string docomoShown;      // after the clicks
    std::string tokyoShown;
    std::string docomoSaved;      // after "せってい(&O)"
    std::string tokyoSaved;
};

// Gives failure messages the row's name in place of a byte dump.
std::ostream& operator<<(std::ostream& out, const SpinRow& row)
{
    return out << row.name;
}

class SendSetupSpin : public SendSetupDlgTest, public ::testing::WithParamInterface<SpinRow> {};

TEST_P(SendSetupSpin, ArrowsMoveOnlyTheirOwnWait)
{
    // Both waits are checked in the dialog and again in the file, so a spin that moved the other
    // wait, or a save that swapped the two, fails the row.
    const SpinRow& row = GetParam();
    UseFile(FileWithSend(row.docomoFromFile, row.tokyoFromFile));
    const int result = Run([&](DialogDriver& d) {
        EXPECT_EQ(d.FocusedId(), IDOK);
        EXPECT_EQ(d.TextOf(kDocomoWait), row.docomoShownFirst);
        // A row without clicks passes straight through. That is how 75 is shown to survive opening
        // and OK unchanged.
        for (Arrow arrow : row.clicks)
            ClickArrow(d, row.spin, arrow);
        EXPECT_EQ(d.TextOf(kDocomoWait), row.docomoShown);
        EXPECT_EQ(d.TextOf(kTokyoWait), row.tokyoShown);
        KeyIn(d, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Stored("NTT DOCOMO WAIT"), row.docomoSaved);
    EXPECT_EQ(Stored("TOKYO TELE-MESSAGE WAIT"), row.tokyoSaved);
}

// The limits act only on a click. From 59, two steps up stop at 60, and 0 stays 0 on the way down.
// A stored 75 drops to 60 on a step up, but a step down gives 74, because it takes off one and
// does not first pull the value into the range. In the last row 10 goes to 11, 10 and 9, which is
// saved as "09".
INSTANTIATE_TEST_SUITE_P(
    Rows, SendSetupSpin,
    ::testing::Values(
        SpinRow{"DocomoUp", "03", "02", kDocomoSpin, {Arrow::Up}, "3", "4", "2", "04", "02"},
        SpinRow{"DocomoDown", "03", "02", kDocomoSpin, {Arrow::Down}, "3", "2", "2", "02", "02"},
        SpinRow{"TokyoUp", "03", "02", kTokyoSpin, {Arrow::Up, Arrow::Up}, "3", "3", "4", "03", "04"},
        SpinRow{"TokyoDown", "03", "02", kTokyoSpin, {Arrow::Down}, "3", "3", "1", "03", "01"},
        SpinRow{"FiftyNineUpTwice", "59", "02", kDocomoSpin, {Arrow::Up, Arrow::Up}, "59", "60", "2", "60", "02"},
        SpinRow{"ZeroDown", "00", "00", kTokyoSpin, {Arrow::Down}, "0", "0", "0", "00", "00"},
        SpinRow{"SeventyFiveShown", "75", "02", kDocomoSpin, {}, "75", "75", "2", "75", "02"},
        SpinRow{"SeventyFiveUp", "75", "02", kDocomoSpin, {Arrow::Up}, "75", "60", "2", "60", "02"},
        SpinRow{"SeventyFiveDown", "75", "02", kDocomoSpin, {Arrow::Down}, "75", "74", "2", "74", "02"},
        SpinRow{"UpThenDown", "10", "02", kDocomoSpin, {Arrow::Up, Arrow::Down, Arrow::Down}, "10", "9", "2", "09",
                "02"}),
    [](const ::testing::TestParamInfo<SpinRow>& info) { return std::string(info.param.name); });

// A press on the shaft of a bar, between or beside its arrows, changes no
// wait; nor does the release that ends every press.
TEST_F(SendSetupDlgTest, ShaftChangesNothing)
{
    // The two values differ, so a mix-up would show, and both lie well inside the range, so a step
    // in either direction would be visible.
    UseFile(FileWithSend("07", "08"));
    Run([&](DialogDriver& d) {
        for (const int spin : {kDocomoSpin, kTokyoSpin}) {
            DialogScrollBar* bar = Spin(d, spin);
            ASSERT_NE(bar, nullptr);
            const QRect upper = bar->UpperArrowRect();
            const QRect lower = bar->LowerArrowRect();
            // The shaft lies between the two arrows.
            ASSERT_LT(upper.bottom() + 1, lower.top()) << "the bar has no shaft: " << bar->height() << " pixels";
            // QRect::bottom() is the last row inside the rectangle. With the upper arrow ending at
            // 15 and the lower one starting at 17, the middle is 16, the only row of the shaft.
            // The check above ensures that there is at least one such row.
            const QPoint shaft(bar->width() / 2, (upper.bottom() + lower.top()) / 2);
            // Makes sure that the point really misses both arrows as the bar itself sees them,
            // since otherwise the click would test something else.
            ASSERT_NE(bar->CodeAt(shaft), SB_LINEUP);
            ASSERT_NE(bar->CodeAt(shaft), SB_LINEDOWN);
            ClickOn(bar, shaft);
        }
        EXPECT_EQ(d.TextOf(kDocomoWait), "7");
        EXPECT_EQ(d.TextOf(kTokyoWait), "8");
        // OK is pressed on purpose, so that the unchanged waits are also checked after a save.
        KeyIn(d, Qt::Key_Return);
    });
    EXPECT_EQ(Stored("NTT DOCOMO WAIT"), "07");
    EXPECT_EQ(Stored("TOKYO TELE-MESSAGE WAIT"), "08");
}

// The wait fields take no typing.
TEST_F(SendSetupDlgTest, WaitsCannotBeTyped)
{
    UseFile(FileWithSend("07", "08"));
    Run([&](DialogDriver& d) {
        KeyIn(d, Qt::Key_2, Qt::AltModifier);
        // The field must take the focus although it refuses input. If the focus were elsewhere,
        // the keys would go to another control and the test would prove nothing.
        ASSERT_EQ(d.FocusedId(), kDocomoWait);
        d.Type("55");
        // Deleting is tried as well as typing, as either could alter the text.
        KeyIn(d, Qt::Key_Backspace);
        EXPECT_EQ(d.TextOf(kDocomoWait), "7");
        KeyIn(d, Qt::Key_Return);
    });
    EXPECT_EQ(Stored("NTT DOCOMO WAIT"), "07");
}

// ---------------------------------------------------------------------------
// The end codes are stored as typed, up to 15 bytes and never half a
// double-byte character.

struct EndCodeRow {
    const char* name;
    // The typed text is Unicode, while the limit counts the bytes of the stored double-byte text,
    // so the number of characters that fit depends on what is typed.
    QString docomoTyped;
    QString tokyoTyped;
    std::string docomoSaved; // UTF-8
    std::string tokyoSaved;
};

std::ostream& operator<<(std::ostream& out, const EndCodeRow& row)
{
    return out << row.name;
}

class SendSetupEndCode : public SendSetupDlgTest, public ::testing::WithParamInterface<EndCodeRow> {};

TEST_P(SendSetupEndCode, StoresWhatFits)
{
    const EndCodeRow& row = GetParam();
    UseFile(FileWithSend("03", "02"));
    Run([&](DialogDriver& d) {
        TypeOver(d, Qt::Key_1, row.docomoTyped);
        TypeOver(d, Qt::Key_3, row.tokyoTyped);
        // Confirms that the second text went to its own field, and that Return is pressed from
        // inside an edit field.
        ASSERT_EQ(d.FocusedId(), kTokyoEndCode);
        KeyIn(d, Qt::Key_Return);
    });
    // The record and the file are compared separately, so a cut made only while saving would be
    // noticed.
    EXPECT_EQ(U(Settings().GetSendInfo()->szDocomoEndCode), row.docomoSaved);
    EXPECT_EQ(U(Settings().GetSendInfo()->szTokyoEndCode), row.tokyoSaved);
    EXPECT_EQ(Stored("NTT DOCOMO終了コード"), row.docomoSaved);
    EXPECT_EQ(Stored("TOKYO TELE-MESSAGE終了コード"), row.tokyoSaved);
}

// In "Twenty" the first code has 20 characters; "#", ten digits, "#" and "ABC" make up the 15 that
// stay. In "DoubleByte" the leading "a" shifts the pairs: one byte and seven pairs fill all 15
// bytes, whereas without it seven pairs take 14 and the last byte stays unused.
INSTANTIATE_TEST_SUITE_P(
    Rows, SendSetupEndCode,
    ::testing::Values(EndCodeRow{"Short", "*#", "##", "*#", "##"},
                      EndCodeRow{"Twenty", "#0123456789#ABCDEFGH", "12345678901234567890", "#0123456789#ABC",
                                 "123456789012345"},
                      EndCodeRow{"Fifteen", "123456789012345", "", "123456789012345", ""},
                      // Eight double-byte characters are 16 bytes: seven fit.
                      EndCodeRow{"DoubleByte", "＃＃＃＃＃＃＃＃", "a＃＃＃＃＃＃＃＃", "＃＃＃＃＃＃＃",
                                 "a＃＃＃＃＃＃＃"}),
    [](const ::testing::TestParamInfo<EndCodeRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// "やめる(&X)" and Escape keep the record and the file, whatever the arrows
// and the fields showed.

TEST_F(SendSetupDlgTest, CancelKeepsTheRecordAndTheFile)
{
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "やめる(&X)" : "Escape");
        // Each pass starts from a fresh file, so the second way out is not judged on what the
        // first one left.
        UseFile(FileWithSend("03", "02"));
        const std::string before = m_file.Read();
        // This is a copy of the struct. A pointer would follow any change in the record and make
        // the comparison below meaningless.
        const SENDINFO kept = *Settings().GetSendInfo();
        const int result = Run([&](DialogDriver& d) {
            ClickArrow(d, kDocomoSpin, Arrow::Up);
            ClickArrow(d, kTokyoSpin, Arrow::Down);
            TypeOver(d, Qt::Key_1, "9");
            // Shows that the arrow did change the dialog from 3 to 4, so there is something for
            // cancelling to discard.
            EXPECT_EQ(d.TextOf(kDocomoWait), "4");
            if (byButton)
                ClickControl(d, IDCANCEL);
            else
                KeyIn(d, Qt::Key_Escape);
        });
        EXPECT_EQ(result, IDCANCEL);
        // Compares the whole struct, including the bytes behind the end of each text.
        EXPECT_EQ(std::memcmp(&kept, Settings().GetSendInfo(), sizeof kept), 0);
        EXPECT_EQ(m_file.Read(), before);
    }
}

} // namespace
