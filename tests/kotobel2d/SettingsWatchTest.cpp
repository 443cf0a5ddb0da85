// The gateway's settings are read from the disk only when the file has
// changed: the number of read calls of this process (/proc/self/io) tells,
// independently of the code, whether a use read the file again.
#include "SettingsWatch.h"

#include "Profile.h"
#include "SettingsSections.h"
#include "SjisLiteral.h"
#include "TempSettingsFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The read calls of this process so far, or -1 without /proc/self/io.
long long ReadCalls()
{
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value)
        if (name == "syscr:")
            return value;
    return -1;
}

// The read calls that count uses of watch cost. The profile layer's copy
// of the file is dropped before each use, so that a load reads the disk.
long long ReadsOfUses(SettingsWatch& watch, int count)
{
    const long long before = ReadCalls();
    std::string error;
    for (int n = 0; n < count; ++n) {
        FlushProfileCache();
        watch.Current(error);
    }
    return ReadCalls() - before;
}

const std::string kGood = kModemSection + kSendSection + "[登録情報]\n登録数=01\n最終コール番号=01\n"
                        + EntryLines(1, "やまだ たろう", "0201234567", "NTT DOCOMO");

class SettingsWatchTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (ReadCalls() < 0)
            GTEST_SKIP() << "no /proc/self/io to count the reads";
    }
};

// A file loaded just after it changed is loaded once more only after the
// time in which a further change could keep its stamp, not at every use.
TEST_F(SettingsWatchTest, AFreshlyWrittenFileIsNotReadAgainAtEveryUse)
{
    TempSettingsFile file(SjisFile(kGood));
    SettingsWatch watch(file.Path());
    std::string error;
    ASSERT_TRUE(watch.Current(error)) << error;
    EXPECT_LT(ReadsOfUses(watch, 100), 10);
}

TEST_F(SettingsWatchTest, AFileThatCannotBeUsedIsNotReadAgainUntilItChanges)
{
    TempSettingsFile file(SjisFile(kModemSection));
    // Past the second after the change, so that only a new stamp counts.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    SettingsWatch watch(file.Path());
    std::string error;
    EXPECT_FALSE(watch.Current(error));
    EXPECT_EQ(error, "送信情報がへんだよぉ。");
    EXPECT_LT(ReadsOfUses(watch, 100), 10);

    file.Write(SjisFile(kGood));
    EXPECT_TRUE(watch.Current(error)) << error;
}

} // namespace
