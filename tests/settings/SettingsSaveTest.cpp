// Saving the settings file: the sample file written from a record, removal
// of old entry keys, the 120-entry phone book, waits, the window position,
// content the system does not use, a write that fails, carriage returns,
// cut names and LF line ends.
#include "SettingsFileFixture.h"

#include "AtomicFile.h"
#include "Profile.h"
#include "Sjis.h"

#include <cstdio>
#include <cstring>

namespace {

// The keys of the phone book section present in the file, in UTF-8.
std::string Key(const TempSettingsFile& file, const std::string& utf8Key, const char* section = "登録情報")
{
    char buffer[128];
    GetPrivateProfileString(S(section).c_str(), S(utf8Key).c_str(), "<none>", buffer, sizeof buffer, file.c_str());
    return U(buffer);
}

std::string NN(const char* prefix, int n)
{
    char key[64];
    std::snprintf(key, sizeof key, "%s%02d", prefix, n);
    return key;
}

void AddEntries(CSettings& settings, int first, int last)
{
    for (int n = first; n <= last; ++n) {
        PHONEENTRY* e = settings.NewEntry();
        ASSERT_NE(e, nullptr);
        std::snprintf(e->szName, sizeof e->szName, "name%d", n);
        std::snprintf(e->szNumber, sizeof e->szNumber, "%010d", n);
        e->nCarrier = n % 2 == 0 ? CARRIER_TOKYO : CARRIER_DOCOMO;
    }
}

// Saving the record of the sample file into a new file, with the window
// position, gives the sample file byte for byte.
TEST(SettingsSave, RoundTripsTheSampleFile)
{
    TempSettingsFile sample(SjisFile(kSampleFile));
    SettingsOnFile loaded(sample);
    ASSERT_TRUE(loaded.settings->Load());

    TempSettingsFile copy;
    copy.PointAt(loaded.settings->m_szIniPath);
    MessageBoxRecorder boxes;
    EXPECT_EQ(loaded.settings->Save(), TRUE);
    EXPECT_EQ(loaded.settings->SaveWindowPos(120, 80), TRUE);
    EXPECT_TRUE(boxes.Messages().empty());
    EXPECT_EQ(copy.Read(), SjisFile(kSampleFile)) << U(copy.Read());

    // Saving again changes nothing.
    EXPECT_EQ(loaded.settings->Save(), TRUE);
    EXPECT_EQ(copy.Read(), SjisFile(kSampleFile));
}

TEST(SettingsSave, AnEmptyPhoneBookRemovesTheEntryKeys)
{
    std::string book = "[登録情報]\n登録数=03\n最終コール番号=02\n";
    for (int n : {1, 2, 3, 50, 99, 100})
        book += EntryLines(n, "n", "1", "NTT DOCOMO");
    TempSettingsFile file(SjisFile(kModemSection + kSendSection + book + kPositionSection));
    SettingsOnFile on(file);
    ASSERT_TRUE(on.settings->Load());
    on.settings->FreeEntries();
    on.settings->SetCurrentIndex(-1);
    EXPECT_EQ(on.settings->Save(), TRUE);

    EXPECT_EQ(Key(file, "登録数"), "00");
    EXPECT_EQ(Key(file, "最終コール番号"), "00");
    for (int n = 1; n <= 99; ++n)
        for (const char* prefix : {"登録名称", "登録番号", "会社名"})
            EXPECT_EQ(Key(file, NN(prefix, n)), "<none>") << prefix << n;
    EXPECT_EQ(Key(file, "登録名称100"), "n") << "keys from 100 on are left";
    EXPECT_EQ(Key(file, "X", "位置"), "120");
}

TEST(SettingsSave, AfterRemovingTheThirdOfFive)
{
    TempSettingsFile file(SjisFile(kModemSection + kSendSection));
    SettingsOnFile on(file);
    ASSERT_TRUE(on.settings->Load());
    AddEntries(*on.settings, 1, 5);
    on.settings->SetCurrentIndex(2);
    ASSERT_TRUE(on.settings->Save());
    on.settings->DeleteCurrentEntry();
    ASSERT_TRUE(on.settings->Save());

    EXPECT_EQ(Key(file, "登録数"), "04");
    EXPECT_EQ(Key(file, "最終コール番号"), "02");
    const char* names[] = {"name1", "name2", "name4", "name5"};
    const char* carriers[] = {"NTT DOCOMO", "TOKYO TELE-MESSAGE", "TOKYO TELE-MESSAGE", "NTT DOCOMO"};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(Key(file, NN("登録名称", n)), names[n - 1]);
        EXPECT_EQ(Key(file, NN("会社名", n)), carriers[n - 1]);
    }
    for (const char* prefix : {"登録名称", "登録番号", "会社名"})
        EXPECT_EQ(Key(file, NN(prefix, 5)), "<none>");

    SettingsOnFile reloaded(file);
    ASSERT_TRUE(reloaded.settings->Load());
    EXPECT_EQ(reloaded.Names(), (std::vector<std::string>{"name1", "name2", "name4", "name5"}));
    EXPECT_EQ(reloaded.settings->GetCurrentIndex(), 1);
}

TEST(SettingsSave, A120EntryPhoneBookThenTen)
{
    TempSettingsFile file(SjisFile(kModemSection + kSendSection));
    SettingsOnFile on(file);
    ASSERT_TRUE(on.settings->Load());
    AddEntries(*on.settings, 1, 120);
    on.settings->SetCurrentIndex(119);
    ASSERT_TRUE(on.settings->Save());
    EXPECT_EQ(Key(file, "登録数"), "120");
    EXPECT_EQ(Key(file, "最終コール番号"), "120");
    EXPECT_EQ(Key(file, "登録名称01"), "name1");
    EXPECT_EQ(Key(file, "登録名称100"), "name100");
    EXPECT_EQ(Key(file, "登録番号120"), "0000000120");

    SettingsOnFile full(file);
    ASSERT_TRUE(full.settings->Load());
    ASSERT_EQ(full.Names().size(), 120u);
    EXPECT_EQ(full.Names()[119], "name120");
    EXPECT_EQ(full.settings->GetCurrentEntry()->szNumber, std::string("0000000120"));

    full.settings->FreeEntries();
    AddEntries(*full.settings, 1, 10);
    full.settings->SetCurrentIndex(0);
    ASSERT_TRUE(full.settings->Save());
    EXPECT_EQ(Key(file, "登録数"), "10");
    EXPECT_EQ(Key(file, "登録名称11"), "<none>");
    EXPECT_EQ(Key(file, "登録名称99"), "<none>");
    EXPECT_EQ(Key(file, "登録名称100"), "name100") << "keys from 100 on stay";
    EXPECT_EQ(Key(file, "会社名120"), "TOKYO TELE-MESSAGE");

    SettingsOnFile shrunk(file);
    ASSERT_TRUE(shrunk.settings->Load());
    EXPECT_EQ(shrunk.Names().size(), 10u) << "the count governs";
}

struct WaitRow {
    std::int16_t wait;
    const char* written;
};

class SettingsSaveWait : public ::testing::TestWithParam<WaitRow> {};

TEST_P(SettingsSaveWait, WritesTwoDigitsAtLeast)
{
    TempSettingsFile file(SjisFile(kSampleFile));
    SettingsOnFile on(file);
    ASSERT_TRUE(on.settings->Load());
    on.settings->GetSendInfo()->nDocomoWait = GetParam().wait;
    on.settings->GetSendInfo()->nTokyoWait = GetParam().wait;
    ASSERT_TRUE(on.settings->Save());
    EXPECT_EQ(Key(file, "NTT DOCOMO WAIT", "送信情報"), GetParam().written);
    EXPECT_EQ(Key(file, "TOKYO TELE-MESSAGE WAIT", "送信情報"), GetParam().written);
    SettingsOnFile reloaded(file);
    if (GetParam().wait != 32767) {
        ASSERT_TRUE(reloaded.settings->Load());
        EXPECT_EQ(reloaded.settings->GetSendInfo()->nTokyoWait, GetParam().wait);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SettingsSaveWait, ::testing::Values(
    WaitRow{5, "05"}, WaitRow{12, "12"}, WaitRow{0, "00"}, WaitRow{123, "123"}, WaitRow{-1, "-1"},
    WaitRow{-32768, "-32768"}, WaitRow{32767, "32767"}));

TEST(SettingsSave, TheLastCalledNumberOfANegativeIndex)
{
    TempSettingsFile file(SjisFile(kSampleFile));
    SettingsOnFile on(file);
    ASSERT_TRUE(on.settings->Load());
    on.settings->SetCurrentIndex(-2);
    ASSERT_TRUE(on.settings->Save());
    EXPECT_EQ(Key(file, "最終コール番号"), "-1");
    SettingsOnFile reloaded(file);
    ASSERT_TRUE(reloaded.settings->Load());
    EXPECT_EQ(reloaded.settings->GetCurrentIndex(), -2);
}

// Without a position section the window goes to 0, 0; the first move adds
// the section at the end of the file, after everything else.
TEST(SettingsWindowPos, TheFirstMoveAppendsThePositionSection)
{
    std::string withoutPosition = kModemSection + kSendSection + kPhoneBookSection + "[Other]\nkey=1\n";
    TempSettingsFile file(SjisFile(withoutPosition));
    SettingsOnFile on(file);
    ASSERT_TRUE(on.settings->Load());
    EXPECT_EQ(on.settings->GetWindowX(), 0);
    EXPECT_EQ(on.settings->GetWindowY(), 0);
    EXPECT_EQ(on.settings->SaveWindowPos(-10, 20), TRUE);
    EXPECT_EQ(file.Read(), SjisFile(withoutPosition + "[位置]\nX=-10\nY=20\n"));
    EXPECT_EQ(on.settings->GetWindowX(), -10);
    EXPECT_EQ(on.settings->GetWindowY(), 20);

    EXPECT_EQ(on.settings->SaveWindowPos(300, -32768), TRUE);
    EXPECT_EQ(file.Read(), SjisFile(withoutPosition + "[位置]\nX=300\nY=-32768\n"));
    SettingsOnFile other(file);
    EXPECT_EQ(other.settings->GetWindowX(), 300);
    EXPECT_EQ(other.settings->GetWindowY(), -32768);
}

// Sections, keys and comments that the system does not use stay byte for
// byte, LF line ends and all.
TEST(SettingsSave, UnknownContentSurvives)
{
    std::string before = S("; KOTOBEL2 settings, edited by hand\n"
                           "[モデム情報]\n初期化コマンド=ATZ\n; the second port\nポート=COM2\n回線タイプ=TONE\n"
                           "速度=9600\n\n"
                           "[Ports]\nCOM2=/dev/ttyUSB0\n\n")
                       + SjisFile(kSendSection + kPhoneBookSection)
                       + S("[メモ]\n\t好きな色 = 青\nno equals here\n; end\n");
    TempSettingsFile file(before);
    SettingsOnFile on(file);
    ASSERT_TRUE(on.settings->Load());
    std::strcpy(on.settings->GetModemInfo()->szPort, "COM3");
    ASSERT_TRUE(on.settings->Save());
    std::string expected = before;
    expected.replace(expected.find(S("ポート=COM2")), S("ポート=COM2").size(), S("ポート=COM3"));
    EXPECT_EQ(file.Read(), expected) << U(file.Read());
}

// A save whose file cannot be written keeps the old file and says so,
// instead of reporting success while the changes are lost.
TEST(SettingsSave, AFailedWriteIsReported)
{
    TempSettingsFile file(SjisFile(kSampleFile));
    SettingsOnFile on(file);
    ASSERT_TRUE(on.settings->Load());
    std::strcpy(on.settings->GetFirstEntry()->szName, "changed");
    MessageBoxRecorder boxes;
    AtomicWriteFault previous = SetAtomicWriteFault([](AtomicWriteStep step) { return step == AtomicWriteStep::Sync; });
    BOOL saved = on.settings->Save();
    SetAtomicWriteFault(previous);
    EXPECT_EQ(saved, FALSE);
    EXPECT_EQ(StopMessages(boxes), std::vector<std::string>{"設定ファイルに書けなかったよぉ。(SF-0003-E)"});
    EXPECT_EQ(file.Read(), SjisFile(kSampleFile));
    EXPECT_EQ(file.OtherEntries(), "");
}

// A name that the file cannot hold (a line break would add a line of its
// own) stops the whole save: the file keeps the old, whole record.
TEST(SettingsSave, ANameWithALineBreakIsNotHalfSaved)
{
    TempSettingsFile file(SjisFile(kSampleFile));
    SettingsOnFile on(file);
    ASSERT_TRUE(on.settings->Load());
    PHONEENTRY* added = on.settings->NewEntry();
    std::strcpy(added->szName, "two\r\n[X]");
    std::strcpy(added->szNumber, "3");
    MessageBoxRecorder boxes;
    EXPECT_EQ(on.settings->Save(), FALSE);
    EXPECT_EQ(StopMessages(boxes), std::vector<std::string>{"設定ファイルに書けなかったよぉ。(SF-0003-E)"});
    EXPECT_EQ(file.Read(), SjisFile(kSampleFile));
}

// Carriage returns at the end of a line belong to its end, and one inside a
// value ends it: whatever Load accepted, Save writes back, and the lines it
// does not change keep their bytes.
TEST(SettingsSave, ValuesWithCarriageReturnsAreWrittenBack)
{
    std::string before = SjisFile(kModemSection + kSendSection + kPhoneBookSection);
    before.replace(before.find(S("ポート=COM2\r\n")), S("ポート=COM2\r\n").size(), S("ポート=COM2\r\r\n"));
    before.replace(before.find("=ATZ\r\n"), 6, "=ATZ\rE0\r\n");
    TempSettingsFile file(before);
    SettingsOnFile on(file);
    MessageBoxRecorder boxes;
    ASSERT_TRUE(on.settings->Load());
    EXPECT_STREQ(on.settings->GetModemInfo()->szPort, "COM2");
    EXPECT_STREQ(on.settings->GetModemInfo()->szInitCommand, "ATZ");
    EXPECT_TRUE(on.settings->Save());
    EXPECT_TRUE(boxes.Messages().empty());
    std::string expected = before;
    expected.replace(expected.find("=ATZ\rE0\r\n"), 9, "=ATZ\r\n");
    EXPECT_EQ(file.Read(), expected) << "the port's line keeps its CR CR LF";
}

// A value longer than its field is cut before a double-byte character that
// would not fit whole, so the next Save writes whole characters only.
TEST(SettingsSave, ACutNameEndsWithAWholeCharacter)
{
    std::string name = "n";
    for (int i = 0; i < 40; ++i)
        name += "あ";
    TempSettingsFile file(SjisFile(kModemSection + kSendSection + "[登録情報]\n登録数=01\n最終コール番号=01\n"
                                   + EntryLines(1, name, "1", "NTT DOCOMO")));
    SettingsOnFile on(file);
    ASSERT_TRUE(on.settings->Load());
    std::string cut = on.settings->GetFirstEntry()->szName;
    EXPECT_EQ(cut, S(name).substr(0, 63)) << "63 bytes: 'n' and 31 characters";
    std::strcpy(on.settings->GetFirstEntry()->szNumber, "2");
    ASSERT_TRUE(on.settings->Save());
    std::string written = file.Read();
    std::size_t begin = written.find(S("登録名称01=")) + S("登録名称01=").size();
    EXPECT_EQ(written.substr(begin, written.find('\r', begin) - begin), cut);
    EXPECT_TRUE(Utf8ToSjis(SjisToUtf8(written)).has_value()) << "the file holds no broken character";
    EXPECT_EQ(SjisToUtf8(written).find("\xEF\xBF\xBD"), std::string::npos);
}

// In a file with LF line ends, the lines that Save adds end with LF too.
TEST(SettingsSave, AnLfFileKeepsLfLineEnds)
{
    TempSettingsFile file(S(kModemSection + kSendSection));
    SettingsOnFile on(file);
    ASSERT_TRUE(on.settings->Load());
    PHONEENTRY* entry = on.settings->NewEntry();
    std::strcpy(entry->szName, "new");
    std::strcpy(entry->szNumber, "1");
    ASSERT_TRUE(on.settings->Save());
    ASSERT_TRUE(on.settings->SaveWindowPos(3, 4));
    std::string written = file.Read();
    EXPECT_EQ(written.find('\r'), std::string::npos) << U(written);
    EXPECT_EQ(written, S(kModemSection + kSendSection + "[登録情報]\n登録数=01\n最終コール番号=00\n"
                         + EntryLines(1, "new", "1", "NTT DOCOMO") + "[位置]\nX=3\nY=4\n"));
}

} // namespace
