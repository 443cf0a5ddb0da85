// Who a PAGE line names: a phone-book name, a group of [Groups], or an
// entry number, against a real settings file.
#include "Recipients.h"

#include "MessageCapture.h"
#include "SettingsSections.h"
#include "SettingsWatch.h"
#include "SjisLiteral.h"
#include "TempSettingsFile.h"

#include <gtest/gtest.h>

namespace {

std::string Book()
{
    return kModemSection + kSendSection + "[登録情報]\n登録数=03\n最終コール番号=01\n"
         + EntryLines(1, "やまだ たろう", "0201234567", "NTT DOCOMO")
         + EntryLines(2, "すずき はなこ", "0301234567", "TOKYO TELE-MESSAGE")
         + EntryLines(3, "当番", "0209999999", "NTT DOCOMO")
         + "[Groups]\n当番=ほかの名\n夜勤=やまだ たろう, すずき はなこ ,,\n空=\n迷子=やまだ たろう,だれか\n";
}

struct ResolveRow {
    const char* pagerId;
    std::vector<std::string> names; // empty: refused
    std::vector<std::string> numbers;
    const char* group;
};

const ResolveRow kRows[] = {
    {"やまだ たろう", {"やまだ たろう"}, {"0201234567"}, ""},
    {"2", {"すずき はなこ"}, {"0301234567"}, ""},
    // A name of the book comes before a group of the same name.
    {"当番", {"当番"}, {"0209999999"}, ""},
    {"夜勤", {"やまだ たろう", "すずき はなこ"}, {"0201234567", "0301234567"}, "夜勤"},
    {"空", {}, {}, ""},
    {"迷子", {}, {}, ""},   // a member who is not in the book refuses the group
    {"やまだ", {}, {}, ""}, // no prefixes: the whole name
    {"4", {}, {}, ""},
    {"0", {}, {}, ""},
    {"02", {"すずき はなこ"}, {"0301234567"}, ""},
    {"", {}, {}, ""},
};

TEST(RecipientsTest, NamesGroupsAndEntryNumbers)
{
    InstallMessageCapture();
    TempSettingsFile file(SjisFile(Book()));
    SettingsWatch settings(file.Path());
    for (const ResolveRow& row : kRows) {
        std::vector<Recipient> found;
        std::string error;
        bool ok = ResolveRecipients(settings, row.pagerId, found, error);
        ASSERT_EQ(ok, !row.names.empty()) << row.pagerId << ": " << error;
        if (!ok) {
            EXPECT_FALSE(error.empty()) << row.pagerId;
            continue;
        }
        ASSERT_EQ(found.size(), row.names.size()) << row.pagerId;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].name, S(row.names[i])) << row.pagerId;
            EXPECT_EQ(found[i].label, row.names[i]) << row.pagerId;
            EXPECT_EQ(found[i].number, row.numbers[i]) << row.pagerId;
            EXPECT_EQ(found[i].group, row.group) << row.pagerId;
        }
    }
}

TEST(RecipientsTest, AMissingSettingsFileIsAnError)
{
    InstallMessageCapture();
    TempSettingsFile folder;
    std::vector<Recipient> found;
    std::string error;
    SettingsWatch settings(folder.Path());
    EXPECT_FALSE(ResolveRecipients(settings, "1", found, error));
    EXPECT_NE(error.find("settings"), std::string::npos) << error;
}

} // namespace
