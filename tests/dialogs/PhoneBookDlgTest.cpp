// The phone book dialog on a real settings file: which of Add, Delete and
// Replace may be used, the list lines, adding, deleting and replacing, the
// cut of long names and numbers, and how each key ends the dialog.
#include "DialogsTest.h"

#include "CPhoneBookDlg.h"

#include <QString>

#include <optional>
#include <ostream>

namespace {

constexpr int kList = 1016;
constexpr int kName = 1003;
constexpr int kNumber = 1004;
constexpr int kDocomo = 1001;
constexpr int kTokyo = 1002;
constexpr int kAdd = 3;
constexpr int kDelete = 4;
constexpr int kReplace = 5;

struct Buttons {
    bool add;
    bool del;
    bool replace;
    bool operator==(const Buttons&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Buttons& b)
{
    return out << "Add " << (b.add ? "on" : "off") << ", Delete " << (b.del ? "on" : "off") << ", Replace "
               << (b.replace ? "on" : "off");
}

Buttons ButtonsOf(DialogDriver& driver)
{
    return {Enabled(driver, kAdd), Enabled(driver, kDelete), Enabled(driver, kReplace)};
}

// The name padded to 32 bytes, then the number: the line of an entry.
std::string Line(const std::string& name, int spaces, const std::string& number)
{
    return name + std::string(static_cast<std::size_t>(spaces), ' ') + number;
}

class PhoneBookDlgTest : public DialogsTest {
protected:
    // Runs the dialog on the record with steps.
    int Run(const std::function<void(DialogDriver&)>& steps)
    {
        CPhoneBookDlg dialog;
        dialog.SetSettings(&Settings());
        return RunModal(dialog, steps);
    }
};

// ---------------------------------------------------------------------------
// The enabling of Add, Delete and Replace, row by row: a phone book, the
// current entry, what the user types and which carriers are checked, in
// order, with the mnemonics of the dialog.

struct EnablingRow {
    const char* name;
    bool fiveEntries;             // five entries with line 1 ("に", Tokyo) current, else an empty book
    std::optional<QString> typedName;
    std::optional<QString> typedNumber;
    std::vector<Qt::Key> carriers; // Key_1 NTT DOCOMO, Key_2 Tokyo Telemessage, in order
    Buttons expected;
};

std::ostream& operator<<(std::ostream& out, const EnablingRow& row)
{
    return out << row.name;
}

class PhoneBookEnabling : public PhoneBookDlgTest, public ::testing::WithParamInterface<EnablingRow> {};

TEST_P(PhoneBookEnabling, ButtonsFollowTheFieldsAndTheCurrentEntry)
{
    const EnablingRow& row = GetParam();
    UseFile(SettingsFileWith(row.fiveEntries ? PhoneBookSection(FiveEntries(), 2) : PhoneBookSection({}, 0)));
    const int result = Run([&](DialogDriver& d) {
        if (row.typedName)
            TypeOver(d, Qt::Key_W, *row.typedName);
        if (row.typedNumber)
            TypeOver(d, Qt::Key_N, *row.typedNumber);
        for (Qt::Key carrier : row.carriers)
            KeyIn(d, carrier, Qt::AltModifier);
        EXPECT_EQ(ButtonsOf(d), row.expected);
        KeyIn(d, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PhoneBookEnabling,
    ::testing::Values(
        // No current entry.
        EnablingRow{"EmptyBookAsOpened", false, {}, {}, {}, {false, false, false}},
        EnablingRow{"NoEntryNumberAndCarrier", false, {}, QString("0123"), {Qt::Key_1}, {true, false, false}},
        EnablingRow{"NoEntryNameNumberAndCarrier", false, QString("やまだ"), QString("0123"), {Qt::Key_2},
                    {true, false, false}},
        EnablingRow{"NoEntryNumberWithoutCarrier", false, {}, QString("0123"), {}, {false, false, false}},
        EnablingRow{"NoEntryCarrierWithoutNumber", false, QString("やまだ"), {}, {Qt::Key_1},
                    {false, false, false}},
        // A current entry: "に", 0000000002, Tokyo Telemessage.
        EnablingRow{"EntryAsSelected", true, {}, {}, {}, {false, true, false}},
        EnablingRow{"EntryRetypedAsItWas", true, QString("に"), QString("0000000002"), {Qt::Key_2},
                    {false, true, false}},
        EnablingRow{"EntryOtherCarrier", true, {}, {}, {Qt::Key_1}, {false, false, true}},
        EnablingRow{"EntryCarrierChangedAndBack", true, {}, {}, {Qt::Key_1, Qt::Key_2}, {false, true, false}},
        EnablingRow{"EntryOtherNumber", true, {}, QString("0999"), {}, {false, false, true}},
        EnablingRow{"EntryNumberCleared", true, {}, QString(), {}, {false, false, true}},
        EnablingRow{"EntryOtherName", true, QString("ほか"), {}, {}, {true, false, true}},
        EnablingRow{"EntryOtherNameAndCarrier", true, QString("ほか"), {}, {Qt::Key_1}, {true, false, true}},
        EnablingRow{"EntryOtherNameNumberCleared", true, QString("ほか"), QString(), {}, {false, false, true}},
        // A name that another entry has may be added again.
        EnablingRow{"EntryNameOfAnotherEntry", true, QString("いち"), {}, {}, {true, false, true}}),
    [](const ::testing::TestParamInfo<EnablingRow>& info) { return std::string(info.param.name); });

// A last-called position past the end of the list: no line is selected and
// the dialog behaves as with no current entry.
TEST_F(PhoneBookDlgTest, LastCalledPastTheEndSelectsNothing)
{
    UseFile(SettingsFileWith(PhoneBookSection(FiveEntries(), 9)));
    Run([&](DialogDriver& d) {
        EXPECT_EQ(SelectedLine(d, kList), -1);
        EXPECT_EQ(d.TextOf(kName), "");
        EXPECT_EQ(d.TextOf(kNumber), "");
        EXPECT_EQ(ButtonsOf(d), (Buttons{false, false, false}));
        TypeOver(d, Qt::Key_N, "0123");
        KeyIn(d, Qt::Key_1, Qt::AltModifier);
        EXPECT_EQ(ButtonsOf(d), (Buttons{true, false, false}));
        KeyIn(d, Qt::Key_Escape);
    });
}

// Selecting a line fills the fields with its entry and checks its carrier.
TEST_F(PhoneBookDlgTest, SelectingALineShowsItsEntry)
{
    UseFile(SettingsFileWith(PhoneBookSection(FiveEntries(), 1)));
    Run([&](DialogDriver& d) {
        EXPECT_EQ(d.FocusedId(), IDOK);
        EXPECT_EQ(SelectedLine(d, kList), 0);
        ClickLine(d, kList, 3);
        EXPECT_EQ(SelectedLine(d, kList), 3);
        EXPECT_EQ(d.TextOf(kName), "よん");
        EXPECT_EQ(d.TextOf(kNumber), "0000000004");
        EXPECT_TRUE(Checked(d, kTokyo));
        EXPECT_FALSE(Checked(d, kDocomo));
        EXPECT_EQ(ButtonsOf(d), (Buttons{false, true, false}));
        ClickLine(d, kList, 2);
        EXPECT_EQ(d.TextOf(kName), "さん");
        EXPECT_TRUE(Checked(d, kDocomo));
        // The arrow keys in the list select as well.
        KeyIn(d, Qt::Key_L, Qt::AltModifier);
        ASSERT_EQ(d.FocusedId(), kList);
        KeyIn(d, Qt::Key_Down);
        KeyIn(d, Qt::Key_Down);
        EXPECT_EQ(SelectedLine(d, kList), 4);
        EXPECT_EQ(d.TextOf(kName), "ご");
        EXPECT_EQ(d.TextOf(kNumber), "0000000005");
        KeyIn(d, Qt::Key_Escape);
    });
    EXPECT_EQ(Settings().GetCurrentIndex(), 4) << "the selection goes into the record at once";
}

// A click on the selected line after the fields were changed shows its
// entry again, and Delete alone is enabled.
TEST_F(PhoneBookDlgTest, ClickOnTheSelectedLineShowsItsEntryAgain)
{
    UseFile(SettingsFileWith(PhoneBookSection(FiveEntries(), 2)));
    Run([&](DialogDriver& d) {
        TypeOver(d, Qt::Key_W, "ほか");
        TypeOver(d, Qt::Key_N, "0999");
        KeyIn(d, Qt::Key_1, Qt::AltModifier);
        ASSERT_EQ(ButtonsOf(d), (Buttons{true, false, true}));
        ClickLine(d, kList, 1);
        EXPECT_EQ(d.TextOf(kName), "に");
        EXPECT_EQ(d.TextOf(kNumber), "0000000002");
        EXPECT_TRUE(Checked(d, kTokyo));
        EXPECT_EQ(ButtonsOf(d), (Buttons{false, true, false}));
        KeyIn(d, Qt::Key_Escape);
    });
}

// ---------------------------------------------------------------------------
// The list lines: the name padded with spaces to 32 bytes, then the number.

struct ListLineRow {
    const char* name;
    std::string entryName; // UTF-8
    int spaces;            // 32 less the name's length in Shift-JIS bytes, at least 0
};

std::ostream& operator<<(std::ostream& out, const ListLineRow& row)
{
    return out << row.name;
}

class PhoneBookListLine : public PhoneBookDlgTest, public ::testing::WithParamInterface<ListLineRow> {};

TEST_P(PhoneBookListLine, NumberStartsAfterByte32)
{
    const ListLineRow& row = GetParam();
    ASSERT_EQ(static_cast<int>(S(row.entryName).size()) + row.spaces >= 32, true);
    UseFile(SettingsFileWith(PhoneBookSection({{row.entryName, "0123", false}}, 0)));
    Run([&](DialogDriver& d) {
        EXPECT_EQ(ListLines(d, kList), (std::vector<std::string>{Line(row.entryName, row.spaces, "0123")}));
        KeyIn(d, Qt::Key_Escape);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PhoneBookListLine,
    ::testing::Values(ListLineRow{"TenBytesDoubleByte", "やまだ太郎", 22},
                      ListLineRow{"TenBytesLatin", "ABCDEFGHIJ", 22},
                      ListLineRow{"HalfWidthKatakana", "ﾔﾏﾀﾞ ﾀﾛｳ", 24},
                      ListLineRow{"ThirtyOneBytes", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde", 1},
                      ListLineRow{"ThirtyTwoBytes", "あいうえおかきくけこさしすせそた", 0},
                      ListLineRow{"FortyBytes", "あいうえおかきくけこさしすせそたちつてと", 0},
                      ListLineRow{"Empty", "", 32}),
    [](const ::testing::TestParamInfo<ListLineRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Adding, deleting and replacing.

// Adding to an empty book: Add alone is enabled by a number and a carrier;
// the new entry becomes line 0, selected, and おしまい saves it.
TEST_F(PhoneBookDlgTest, AddToAnEmptyBook)
{
    UseFile(SettingsFileWith(PhoneBookSection({}, 0)));
    const int result = Run([&](DialogDriver& d) {
        EXPECT_TRUE(ListLines(d, kList).empty());
        EXPECT_EQ(SelectedLine(d, kList), -1);
        TypeOver(d, Qt::Key_W, "やまだ");
        TypeOver(d, Qt::Key_N, "0000000009");
        ClickControl(d, kTokyo);
        EXPECT_EQ(ButtonsOf(d), (Buttons{true, false, false}));
        ClickControl(d, kAdd);
        EXPECT_EQ(ListLines(d, kList), (std::vector<std::string>{Line("やまだ", 26, "0000000009")}));
        EXPECT_EQ(SelectedLine(d, kList), 0);
        EXPECT_EQ(ButtonsOf(d), (Buttons{false, true, false}));
        EXPECT_EQ(d.FocusedId(), IDOK);
        ClickControl(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(RecordNames(), (std::vector<std::string>{"やまだ"}));
    EXPECT_EQ(Settings().GetCurrentIndex(), 0);
    const PlainIni file = ReadBack();
    EXPECT_EQ(file.Value("登録情報", "登録数"), "01");
    EXPECT_EQ(file.Value("登録情報", "最終コール番号"), "01");
    EXPECT_EQ(file.Value("登録情報", "登録名称01"), "やまだ");
    EXPECT_EQ(file.Value("登録情報", "登録番号01"), "0000000009");
    EXPECT_EQ(file.Value("登録情報", "会社名01"), "TOKYO TELE-MESSAGE");
}

// Another name typed over the selected entry: Add appends the typed values
// as the last line and selects it; the entry that was selected stays.
TEST_F(PhoneBookDlgTest, AddAfterASelectedEntryAppends)
{
    UseFile(SettingsFileWith(PhoneBookSection(FiveEntries(), 2)));
    Run([&](DialogDriver& d) {
        TypeOver(d, Qt::Key_W, "ろく");
        KeyIn(d, Qt::Key_A, Qt::AltModifier);
        EXPECT_EQ(ListLines(d, kList).size(), 6u);
        EXPECT_EQ(ListLines(d, kList).back(), Line("ろく", 28, "0000000002"));
        EXPECT_EQ(SelectedLine(d, kList), 5);
        KeyIn(d, Qt::Key_Escape);
    });
    EXPECT_EQ(RecordNames(), (std::vector<std::string>{"いち", "に", "さん", "よん", "ご", "ろく"}));
    EXPECT_EQ(Settings().GetCurrentIndex(), 5);
    const PHONEENTRY* added = Settings().GetCurrentEntry();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->nCarrier, CARRIER_TOKYO);
}

// No memory for a new entry: the memory message, and the list, the fields
// and the buttons stay as they were.
TEST_F(PhoneBookDlgTest, NoMemoryForANewEntryChangesNothing)
{
    UseFile(SettingsFileWith(PhoneBookSection(FiveEntries(), 2)));
    Run([&](DialogDriver& d) {
        TypeOver(d, Qt::Key_W, "ろく");
        TypeOver(d, Qt::Key_N, "0666");
        const std::vector<std::string> lines = ListLines(d, kList);
        const CSettings::EntryAllocator previous =
            CSettings::SetEntryAllocator([]() -> PHONEENTRY* { return nullptr; });
        KeyIn(d, Qt::Key_A, Qt::AltModifier);
        CSettings::SetEntryAllocator(previous);
        EXPECT_EQ(m_boxes.Texts(), (std::vector<std::string>{S("メモリが足らないよ")}));
        m_boxes.Clear();
        EXPECT_EQ(ListLines(d, kList), lines);
        EXPECT_EQ(SelectedLine(d, kList), 1);
        EXPECT_EQ(d.TextOf(kName), "ろく");
        EXPECT_EQ(d.TextOf(kNumber), "0666");
        EXPECT_EQ(ButtonsOf(d), (Buttons{true, false, true}));
        KeyIn(d, Qt::Key_Escape);
    });
    EXPECT_EQ(RecordNames(), (std::vector<std::string>{"いち", "に", "さん", "よん", "ご"}));
    EXPECT_EQ(Settings().GetCurrentIndex(), 1);
}

struct DeleteRow {
    const char* name;
    int line;          // the line deleted, of five
    int selectedAfter; // -1 for none
    std::vector<std::string> namesAfter;
};

std::ostream& operator<<(std::ostream& out, const DeleteRow& row)
{
    return out << row.name;
}

class PhoneBookDelete : public PhoneBookDlgTest, public ::testing::WithParamInterface<DeleteRow> {};

TEST_P(PhoneBookDelete, SelectsTheLineBefore)
{
    const DeleteRow& row = GetParam();
    UseFile(SettingsFileWith(PhoneBookSection(FiveEntries(), 1)));
    Run([&](DialogDriver& d) {
        if (row.line != 0)
            ClickLine(d, kList, row.line);
        ASSERT_EQ(SelectedLine(d, kList), row.line);
        KeyIn(d, Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(SelectedLine(d, kList), row.selectedAfter);
        EXPECT_EQ(ListLines(d, kList).size(), 4u);
        if (row.selectedAfter < 0) {
            EXPECT_EQ(d.TextOf(kName), "");
            EXPECT_EQ(d.TextOf(kNumber), "");
            EXPECT_FALSE(Checked(d, kDocomo));
            EXPECT_FALSE(Checked(d, kTokyo));
            EXPECT_EQ(ButtonsOf(d), (Buttons{false, false, false}));
            // With no current entry, Delete and Replace stay off whatever
            // is typed.
            TypeOver(d, Qt::Key_W, "に");
            TypeOver(d, Qt::Key_N, "0000000002");
            KeyIn(d, Qt::Key_2, Qt::AltModifier);
            EXPECT_EQ(ButtonsOf(d), (Buttons{true, false, false}));
        } else {
            EXPECT_EQ(d.TextOf(kName), row.namesAfter[static_cast<std::size_t>(row.selectedAfter)]);
            EXPECT_EQ(ButtonsOf(d), (Buttons{false, true, false}));
        }
        KeyIn(d, Qt::Key_Escape);
    });
    EXPECT_EQ(RecordNames(), row.namesAfter);
    EXPECT_EQ(Settings().GetCurrentIndex(), row.selectedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PhoneBookDelete,
    ::testing::Values(DeleteRow{"Line2OfFive", 2, 1, {"いち", "に", "よん", "ご"}},
                      DeleteRow{"Line0", 0, -1, {"に", "さん", "よん", "ご"}},
                      DeleteRow{"LastLine", 4, 3, {"いち", "に", "さん", "よん"}}),
    [](const ::testing::TestParamInfo<DeleteRow>& info) { return std::string(info.param.name); });

// Deleting the last line and then adding: the new entry is the last line,
// selected.
TEST_F(PhoneBookDlgTest, AddAfterDeletingTheLastLine)
{
    UseFile(SettingsFileWith(PhoneBookSection(FiveEntries(), 5)));
    Run([&](DialogDriver& d) {
        KeyIn(d, Qt::Key_D, Qt::AltModifier);
        TypeOver(d, Qt::Key_W, "ろく");
        KeyIn(d, Qt::Key_A, Qt::AltModifier);
        EXPECT_EQ(ListLines(d, kList).back(), Line("ろく", 28, "0000000004"));
        EXPECT_EQ(SelectedLine(d, kList), 4);
        KeyIn(d, Qt::Key_Escape);
    });
    EXPECT_EQ(RecordNames(), (std::vector<std::string>{"いち", "に", "さん", "よん", "ろく"}));
}

// Replace overwrites the selected entry in its place; it stays selected
// and its line shows the new text.
TEST_F(PhoneBookDlgTest, ReplaceInPlace)
{
    UseFile(SettingsFileWith(PhoneBookSection(FiveEntries(), 2)));
    const int result = Run([&](DialogDriver& d) {
        TypeOver(d, Qt::Key_W, "にばん");
        TypeOver(d, Qt::Key_N, "0222");
        ClickControl(d, kDocomo);
        EXPECT_EQ(ButtonsOf(d), (Buttons{true, false, true}));
        ClickControl(d, kReplace);
        const std::vector<std::string> lines = ListLines(d, kList);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[1], Line("にばん", 26, "0222"));
        EXPECT_EQ(lines[0], Line("いち", 28, "0000000001"));
        EXPECT_EQ(lines[2], Line("さん", 28, "0000000003"));
        EXPECT_EQ(SelectedLine(d, kList), 1);
        EXPECT_EQ(ButtonsOf(d), (Buttons{false, true, false}));
        EXPECT_EQ(d.FocusedId(), IDOK);
        KeyIn(d, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(RecordNames(), (std::vector<std::string>{"いち", "にばん", "さん", "よん", "ご"}));
    const PlainIni file = ReadBack();
    EXPECT_EQ(file.Value("登録情報", "登録数"), "05");
    EXPECT_EQ(file.Value("登録情報", "最終コール番号"), "02");
    EXPECT_EQ(file.Value("登録情報", "登録名称02"), "にばん");
    EXPECT_EQ(file.Value("登録情報", "登録番号02"), "0222");
    EXPECT_EQ(file.Value("登録情報", "会社名02"), "NTT DOCOMO");
    EXPECT_EQ(file.Value("登録情報", "登録名称03"), "さん");
}

// Replace with the number cleared stores an empty number.
TEST_F(PhoneBookDlgTest, ReplaceStoresAnEmptyNumber)
{
    UseFile(SettingsFileWith(PhoneBookSection(FiveEntries(), 3)));
    Run([&](DialogDriver& d) {
        TypeOver(d, Qt::Key_N, "");
        EXPECT_EQ(ButtonsOf(d), (Buttons{false, false, true}));
        KeyIn(d, Qt::Key_R, Qt::AltModifier);
        EXPECT_EQ(ListLines(d, kList)[2], Line("さん", 28, ""));
        KeyIn(d, Qt::Key_Escape);
    });
    const PHONEENTRY* entry = Settings().GetCurrentEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->szName, S("さん").c_str());
    EXPECT_STREQ(entry->szNumber, "");
}

// ---------------------------------------------------------------------------
// Names are kept to 63 bytes and numbers to 31, never half a double-byte
// character.

struct CutRow {
    const char* name;
    QString typedName;
    QString typedNumber;
    std::string storedName;   // UTF-8
    std::string storedNumber;
};

std::ostream& operator<<(std::ostream& out, const CutRow& row)
{
    return out << row.name;
}

class PhoneBookCut : public PhoneBookDlgTest, public ::testing::WithParamInterface<CutRow> {};

TEST_P(PhoneBookCut, AddStoresWhatFits)
{
    const CutRow& row = GetParam();
    UseFile(SettingsFileWith(PhoneBookSection({}, 0)));
    Run([&](DialogDriver& d) {
        TypeOver(d, Qt::Key_W, row.typedName);
        TypeOver(d, Qt::Key_N, row.typedNumber);
        KeyIn(d, Qt::Key_1, Qt::AltModifier);
        KeyIn(d, Qt::Key_A, Qt::AltModifier);
        ClickControl(d, IDOK);
    });
    const PHONEENTRY* entry = Settings().GetFirstEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(U(entry->szName), row.storedName);
    EXPECT_EQ(U(entry->szNumber), row.storedNumber);
    EXPECT_EQ(ReadBack().Value("登録情報", "登録名称01"), row.storedName);
    EXPECT_EQ(ReadBack().Value("登録情報", "登録番号01"), row.storedNumber);
}

const QString k70Letters = QString("ABCDEFGHIJ").repeated(7);
const QString k40Kana = QString("あいうえおかきくけこ").repeated(4);
const QString k40Digits = QString("0123456789").repeated(4);

INSTANTIATE_TEST_SUITE_P(
    Rows, PhoneBookCut,
    ::testing::Values(
        CutRow{"Latin", k70Letters, k40Digits, k70Letters.left(63).toStdString(), k40Digits.left(31).toStdString()},
        // 80 bytes of double-byte characters: 31 of them fit 63 bytes.
        CutRow{"DoubleByteName", k40Kana, "0123", k40Kana.left(31).toStdString(), "0123"},
        // A double-byte character at bytes 31 and 32 of the number does not fit.
        CutRow{"DoubleByteNumber", "x", QString("0").repeated(30) + "ＡＢ", "x",
               QString("0").repeated(30).toStdString()},
        CutRow{"ExactFit", k70Letters.left(63), k40Digits.left(31), k70Letters.left(63).toStdString(),
               k40Digits.left(31).toStdString()}),
    [](const ::testing::TestParamInfo<CutRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Ending the dialog.

// Enter in an edit field or in the list saves and ends the dialog; it
// neither adds nor replaces, though Add is enabled.
TEST_F(PhoneBookDlgTest, EnterInAFieldSavesAndEndsWithoutAdding)
{
    for (const int focus : {kName, kNumber, kList}) {
        SCOPED_TRACE(focus);
        UseFile(SettingsFileWith(PhoneBookSection(FiveEntries(), 1)));
        const int result = Run([&](DialogDriver& d) {
            ClickLine(d, kList, 3);
            TypeOver(d, Qt::Key_W, "あたらしい");
            TypeOver(d, Qt::Key_N, "0999");
            EXPECT_EQ(ButtonsOf(d), (Buttons{true, false, true}));
            if (focus == kList)
                KeyIn(d, Qt::Key_L, Qt::AltModifier);
            else if (focus == kName)
                KeyIn(d, Qt::Key_W, Qt::AltModifier);
            ASSERT_EQ(d.FocusedId(), focus);
            KeyIn(d, Qt::Key_Return);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(RecordNames(), (std::vector<std::string>{"いち", "に", "さん", "よん", "ご"}));
        const PlainIni file = ReadBack();
        EXPECT_EQ(file.Value("登録情報", "登録数"), "05");
        EXPECT_EQ(file.Value("登録情報", "最終コール番号"), "04") << "the selection made is saved";
        EXPECT_EQ(file.Value("登録情報", "登録名称04"), "よん");
    }
}

// Escape ends the dialog with IDCANCEL and writes nothing, whatever was
// changed in the record.
TEST_F(PhoneBookDlgTest, EscapeWritesNothing)
{
    UseFile(SettingsFileWith(PhoneBookSection(FiveEntries(), 1)));
    const std::string before = m_file.Read();
    const int result = Run([&](DialogDriver& d) {
        ClickLine(d, kList, 2);
        KeyIn(d, Qt::Key_D, Qt::AltModifier);
        TypeOver(d, Qt::Key_W, "ろく");
        TypeOver(d, Qt::Key_N, "0666");
        KeyIn(d, Qt::Key_1, Qt::AltModifier);
        KeyIn(d, Qt::Key_A, Qt::AltModifier);
        KeyIn(d, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(m_file.Read(), before);
}

} // namespace
