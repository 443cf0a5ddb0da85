// After the OK button of the phone book, the modem setup or the send setup
// the settings file holds the whole record, written in one replacement of
// the file, and the lines that the program does not use stay as they were.
#include "DialogsTest.h"

#include "CModemSetupDlg.h"
#include "CPhoneBookDlg.h"
#include "CSendSetupDlg.h"
#include "controls/DialogScrollBar.h"
#include "FileReplacements.h"


#include <algorithm>
#include <cstdio>
#include <ostream>

namespace {

// Each row pairs one dialog and one change with the single file entry that proves it. The rest of
// the file is checked alike for all rows in the test body.
struct OkRow {
    const char* name;
    // Runs the dialog on the record, changes something and leaves by OK.
    std::function<int(CSettings&)> run;
    // The section, key and value (UTF-8) that show the change in the file.
    const char* section;
    // The key is looked up within section, so both must be spelled as the file writes them.
    const char* key;
    const char* changed;
};

// Lets a failed case print its short name, where the test library would otherwise dump the bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const OkRow& row)
{
    return out << row.name;
}

// Dialog cannot be deduced from the arguments, so callers name it. The record is handed over
// before the dialog runs, and the dialog lives until RunModal has returned its result.
template <typename Dialog>
int RunOn(CSettings& settings, const std::function<void(DialogDriver&)>& steps)
{
    Dialog dialog;
    dialog.SetSettings(&settings);
    return RunModal(dialog, steps);
}

// The file writes counts, waits and entry numbers with at least two digits: 3 becomes "03" and 12
// stays "12".
std::string Number(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

class SaveWholeRecord : public DialogsTest, public ::testing::WithParamInterface<OkRow> {};

TEST_P(SaveWholeRecord, FileHoldsTheRecordAndKeepsForeignLines)
{
    UseFile(SettingsFileWith(PhoneBookSection(FiveEntries(), 2)));
    // Taken before the dialog runs, since these lines are the measure for what must survive.
    const std::vector<std::string> before = PlainIni(m_file.Read()).RawLines();
    // The watch has to start before OK is pressed, or the replacement it should count would
    // already be over.
    FileReplacements writes(m_file.Directory(), "KOTOBEL2.INI");

    EXPECT_EQ(GetParam().run(Settings()), IDOK);

    EXPECT_EQ(writes.Count(), 1) << "the record is written in one go";
    EXPECT_EQ(m_file.OtherEntries(), "") << "no temporary file is left";

    const PlainIni file = ReadBack();
    EXPECT_EQ(file.Value(GetParam().section, GetParam().key), GetParam().changed);
    // From here on the expected values come from the record in memory. Only the row's own change
    // is a literal, so a field that is saved wrongly shows up even when the row never touched it.
    const MODEMINFO& modem = *Settings().GetModemInfo();
    EXPECT_EQ(file.Value("モデム情報", "初期化コマンド"), U(modem.szInitCommand));
    EXPECT_EQ(file.Value("モデム情報", "ポート"), U(modem.szPort));
    EXPECT_EQ(file.Value("モデム情報", "回線タイプ"), U(modem.szLineType));
    const SENDINFO& send = *Settings().GetSendInfo();
    EXPECT_EQ(file.Value("送信情報", "NTT DOCOMO終了コード"), U(send.szDocomoEndCode));
    EXPECT_EQ(file.Value("送信情報", "TOKYO TELE-MESSAGE終了コード"), U(send.szTokyoEndCode));
    EXPECT_EQ(file.Value("送信情報", "NTT DOCOMO WAIT"), Number(send.nDocomoWait));
    EXPECT_EQ(file.Value("送信情報", "TOKYO TELE-MESSAGE WAIT"), Number(send.nTokyoWait));

    // The walk along the linked list numbers the entries from 01 and leaves count at their total,
    // which the checks below the loop use.
    int count = 0;
    for (const PHONEENTRY* entry = Settings().GetFirstEntry(); entry; entry = entry->lpNext) {
        const std::string nn = Number(++count);
        EXPECT_EQ(file.Value("登録情報", "登録名称" + nn), U(entry->szName));
        EXPECT_EQ(file.Value("登録情報", "登録番号" + nn), U(entry->szNumber));
        EXPECT_EQ(file.Value("登録情報", "会社名" + nn),
                  entry->nCarrier == CARRIER_DOCOMO ? "NTT DOCOMO" : "TOKYO TELE-MESSAGE");
    }
    EXPECT_EQ(file.Value("登録情報", "登録数"), Number(count));
    // The index counts from 0 in memory and from 1 in the file, so index 1 is stored as "02".
    EXPECT_EQ(file.Value("登録情報", "最終コール番号"), Number(Settings().GetCurrentIndex() + 1));
    // Two keys belong to the whole section and three to each entry, which makes 20 keys for six
    // entries and 14 for four. Keys left behind by a deleted entry would break the sum.
    EXPECT_EQ(file.Keys("登録情報").size(), static_cast<std::size_t>(2 + 3 * count));

    // The comment, the window position and the foreign section are there,
    // in their order, byte for byte.
    const std::vector<std::string> after = file.RawLines();
    std::vector<std::string> kept;
    // With position 0, rfind looks only at the first character, so the first test picks lines that
    // begin with a semicolon.
    for (const std::string& line : before)
        if (line.rfind(';', 0) == 0 || line == "[位置]" || line == "X=120" || line == "Y=80" || line == "[メモ]"
            || line == "free=text")
            kept.push_back(line);
    // Guards against a starting file without these lines, for which the loop below would have
    // nothing to check.
    ASSERT_EQ(kept.size(), 7u);
    auto at = after.begin();
    for (const std::string& line : kept) {
        // Each search resumes at the previous hit, so a line that moved ahead of its predecessor
        // is not found. After one miss the position stays at the end, and the lines that follow
        // are reported as well.
        at = std::find(at, after.end(), line);
        EXPECT_NE(at, after.end()) << "lost or moved: " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, SaveWholeRecord,
    ::testing::Values(
        OkRow{"PhoneBookAdd",
              [](CSettings& settings) {
                  return RunOn<CPhoneBookDlg>(settings, [](DialogDriver& d) {
                      // The file starts with five entries, so the new one is expected under number
                      // 06.
                      TypeOver(d, Qt::Key_W, "ろく");
                      TypeOver(d, Qt::Key_N, "0666");
                      KeyIn(d, Qt::Key_A, Qt::AltModifier);
                      KeyIn(d, Qt::Key_O, Qt::AltModifier);
                  });
              },
              "登録情報", "登録名称06", "ろく"},
        OkRow{"PhoneBookDelete",
              [](CSettings& settings) {
                  return RunOn<CPhoneBookDlg>(settings, [](DialogDriver& d) {
                      // The numbers close up after the deletion: 02 has to name an entry that is
                      // still in the list.
                      KeyIn(d, Qt::Key_D, Qt::AltModifier);
                      KeyIn(d, Qt::Key_Return);
                  });
              },
              "登録情報", "登録名称02", "さん"},
        OkRow{"ModemSetup",
              [](CSettings& settings) {
                  return RunOn<CModemSetupDlg>(settings, [](DialogDriver& d) {
                      KeyIn(d, Qt::Key_P, Qt::AltModifier);
                      // The row expects the end of the port list to be COM4. What the later keys
                      // change is covered by the comparison of the file with the record.
                      KeyIn(d, Qt::Key_End);
                      KeyIn(d, Qt::Key_2, Qt::AltModifier);
                      TypeOver(d, Qt::Key_C, "AT&F");
                      KeyIn(d, Qt::Key_Return);
                  });
              },
              "モデム情報", "ポート", "COM4"},
        OkRow{"SendSetup",
              [](CSettings& settings) {
                  return RunOn<CSendSetupDlg>(settings, [](DialogDriver& d) {
                      auto* bar = dynamic_cast<DialogScrollBar*>(d.Control(1009));
                      // An ASSERT is possible here because the inner lambda returns nothing. It
                      // leaves only that lambda, not the test.
                      ASSERT_NE(bar, nullptr);
                      // One click on the upper arrow adds one, so the expected "03" relies on a
                      // stored wait of 2.
                      ClickOn(bar, bar->UpperArrowRect().center());
                      TypeOver(d, Qt::Key_1, "*#*#");
                      KeyIn(d, Qt::Key_O, Qt::AltModifier);
                  });
              },
              "送信情報", "TOKYO TELE-MESSAGE WAIT", "03"}),
    [](const ::testing::TestParamInfo<OkRow>& info) { return std::string(info.param.name); });

} // namespace
