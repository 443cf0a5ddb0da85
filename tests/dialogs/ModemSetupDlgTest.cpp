// The modem setup dialog on a real settings file: the port found for the
// stored one, the line type checked for the stored one, what "へんこう(&O)"
// stores, the cut of a long initialisation command, and cancelling.
#include "DialogsTest.h"

#include "CModemSetupDlg.h"

#include <QComboBox>
#include <QString>

#include <cstring>
#include <ostream>

namespace {

constexpr int kPort = 1000;
constexpr int kTone = 1001;
constexpr int kPulse = 1002;
constexpr int kInitCommand = 1003;

// A settings file whose modem section holds these values (UTF-8).
std::string FileWithModem(const std::string& port, const std::string& lineType, const std::string& command = "ATZ")
{
    return kForeignComment + "\n[モデム情報]\n初期化コマンド=" + command + "\nポート=" + port + "\n回線タイプ=" + lineType
           + "\n" + kSendSection + PhoneBookSection(FiveEntries(), 2) + kPositionSection + kForeignSection;
}

class ModemSetupDlgTest : public DialogsTest {
protected:
    int Run(const std::function<void(DialogDriver&)>& steps)
    {
        CModemSetupDlg dialog;
        dialog.SetSettings(&Settings());
        return RunModal(dialog, steps);
    }

    std::optional<std::string> Stored(const std::string& key) const { return ReadBack().Value("モデム情報", key); }
};

int SelectedPort(DialogDriver& d)
{
    auto* combo = qobject_cast<QComboBox*>(d.Control(kPort));
    EXPECT_NE(combo, nullptr);
    return combo ? combo->currentIndex() : -2;
}

// ---------------------------------------------------------------------------
// The stored port: the item found by a prefix search without regard to case
// that starts after the first item, and what the OK button stores.

struct PortRow {
    const char* name;
    std::string storedPort;
    int selected;       // index of the item selected, -1 for none
    std::string shown;  // the combo box's text
    std::string saved;  // the port after "へんこう(&O)"
};

std::ostream& operator<<(std::ostream& out, const PortRow& row)
{
    return out << row.name;
}

class ModemSetupPort : public ModemSetupDlgTest, public ::testing::WithParamInterface<PortRow> {};

TEST_P(ModemSetupPort, SelectsTheFoundItemAndStoresIt)
{
    const PortRow& row = GetParam();
    UseFile(FileWithModem(row.storedPort, "TONE"));
    const int result = Run([&](DialogDriver& d) {
        EXPECT_EQ(d.FocusedId(), IDOK);
        EXPECT_EQ(SelectedPort(d), row.selected);
        EXPECT_EQ(d.TextOf(kPort), row.shown);
        KeyIn(d, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(Settings().GetModemInfo()->szPort, row.saved.c_str());
    EXPECT_EQ(Stored("ポート"), row.saved);
}

INSTANTIATE_TEST_SUITE_P(Rows, ModemSetupPort,
                         ::testing::Values(PortRow{"COM3", "COM3", 2, "COM3", "COM3"},
                                           PortRow{"SmallLetters", "com3", 2, "COM3", "COM3"},
                                           PortRow{"COM1", "COM1", 0, "COM1", "COM1"},
                                           PortRow{"PrefixOfAll", "COM", 1, "COM2", "COM2"},
                                           PortRow{"NoMatch", "COM5", -1, "", ""}),
                         [](const ::testing::TestParamInfo<PortRow>& info) { return std::string(info.param.name); });

// The port list holds the four ports in order, and a port picked with the
// keyboard is what is stored.
TEST_F(ModemSetupDlgTest, PortPickedWithTheKeyboardIsStored)
{
    UseFile(FileWithModem("COM5", "TONE"));
    Run([&](DialogDriver& d) {
        auto* combo = qobject_cast<QComboBox*>(d.Control(kPort));
        ASSERT_NE(combo, nullptr);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        EXPECT_EQ(items, (QStringList{"COM1", "COM2", "COM3", "COM4"}));
        KeyIn(d, Qt::Key_P, Qt::AltModifier);
        ASSERT_EQ(d.FocusedId(), kPort);
        KeyIn(d, Qt::Key_End);
        EXPECT_EQ(d.TextOf(kPort), "COM4");
        KeyIn(d, Qt::Key_O, Qt::AltModifier);
    });
    EXPECT_EQ(Stored("ポート"), "COM4");
}

// ---------------------------------------------------------------------------
// The line type: only the exact "TONE" checks トーン; OK stores exactly
// "TONE" or "PULSE", and a click on the other button changes it.

struct LineTypeRow {
    const char* name;
    std::string stored;
    int checked;     // the button checked when the dialog opens
    int click;       // a button clicked before OK, 0 for none
    std::string saved;
};

std::ostream& operator<<(std::ostream& out, const LineTypeRow& row)
{
    return out << row.name;
}

class ModemSetupLineType : public ModemSetupDlgTest, public ::testing::WithParamInterface<LineTypeRow> {};

TEST_P(ModemSetupLineType, ChecksAndStores)
{
    const LineTypeRow& row = GetParam();
    UseFile(FileWithModem("COM2", row.stored));
    Run([&](DialogDriver& d) {
        EXPECT_TRUE(Checked(d, row.checked));
        EXPECT_FALSE(Checked(d, row.checked == kTone ? kPulse : kTone));
        if (row.click)
            ClickControl(d, row.click);
        ClickControl(d, IDOK);
    });
    EXPECT_STREQ(Settings().GetModemInfo()->szLineType, row.saved.c_str());
    EXPECT_EQ(Stored("回線タイプ"), row.saved);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ModemSetupLineType,
    ::testing::Values(LineTypeRow{"Tone", "TONE", kTone, 0, "TONE"},
                      LineTypeRow{"Pulse", "PULSE", kPulse, 0, "PULSE"},
                      LineTypeRow{"SmallLetterTone", "tone", kPulse, 0, "PULSE"},
                      LineTypeRow{"Empty", "", kPulse, 0, "PULSE"},
                      LineTypeRow{"Other", "DTMF", kPulse, 0, "PULSE"},
                      LineTypeRow{"ToneToPulse", "TONE", kTone, kPulse, "PULSE"},
                      LineTypeRow{"SmallLetterToneToTone", "tone", kPulse, kTone, "TONE"}),
    [](const ::testing::TestParamInfo<LineTypeRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The initialisation command is stored as typed, up to 127 bytes and never
// half a double-byte character.

struct CommandRow {
    const char* name;
    QString typed;
    std::string saved; // UTF-8
};

std::ostream& operator<<(std::ostream& out, const CommandRow& row)
{
    return out << row.name;
}

class ModemSetupCommand : public ModemSetupDlgTest, public ::testing::WithParamInterface<CommandRow> {};

TEST_P(ModemSetupCommand, StoresWhatFits)
{
    const CommandRow& row = GetParam();
    UseFile(FileWithModem("COM2", "TONE"));
    Run([&](DialogDriver& d) {
        TypeOver(d, Qt::Key_C, row.typed);
        ASSERT_EQ(d.FocusedId(), kInitCommand);
        KeyIn(d, Qt::Key_Return);
    });
    EXPECT_EQ(U(Settings().GetModemInfo()->szInitCommand), row.saved);
    EXPECT_EQ(Stored("初期化コマンド"), row.saved);
}

// "AT" and 18 times 11 bytes: 200 bytes.
const QString k200 = "AT" + QString("E0V1Q0X4&C1").repeated(18);

INSTANTIATE_TEST_SUITE_P(
    Rows, ModemSetupCommand,
    ::testing::Values(CommandRow{"Short", "AT&F", "AT&F"},
                      CommandRow{"TwoHundredBytes", k200, k200.left(127).toStdString()},
                      // 2 + 200 bytes: 62 double-byte characters fit after "AT" in 127.
                      CommandRow{"DoubleByte", "AT" + QString("＃").repeated(100),
                                 ("AT" + QString("＃").repeated(62)).toStdString()},
                      CommandRow{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<CommandRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// "やめる(&X)" and Escape keep the record and the file, whatever the
// controls showed.

TEST_F(ModemSetupDlgTest, CancelKeepsTheRecordAndTheFile)
{
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_X}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "Escape" : "Alt+X");
        UseFile(FileWithModem("COM3", "TONE", "ATZ"));
        const std::string before = m_file.Read();
        const MODEMINFO kept = *Settings().GetModemInfo();
        const int result = Run([&](DialogDriver& d) {
            KeyIn(d, Qt::Key_P, Qt::AltModifier);
            KeyIn(d, Qt::Key_Home);
            KeyIn(d, Qt::Key_2, Qt::AltModifier);
            TypeOver(d, Qt::Key_C, "AT&F&C1");
            KeyIn(d, key, key == Qt::Key_Escape ? Qt::NoModifier : Qt::AltModifier);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(std::memcmp(&kept, Settings().GetModemInfo(), sizeof kept), 0);
        EXPECT_EQ(m_file.Read(), before);
    }
}

} // namespace
