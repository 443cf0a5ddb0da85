// A process killed in the middle of its writes leaves a whole settings
// file: a child saves the record and the window position in a loop on a
// large phone book, the test kills it at random moments, many times, and
// each time loads the file and finds one complete version of it. The new
// files that killed writes leave behind are gone after the next save.
#include "SettingsFileFixture.h"

#include "Profile.h"
#include "SilentMessageBox.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kEntries = 2000;
constexpr int kRounds = 120;

// Version g of the record: an odd version has kEntries entries, an even one
// seven fewer, so a file with the count of one version and the entries of
// another would show; every name carries its version.
int EntriesOf(int generation)
{
    return generation % 2 == 1 ? kEntries : kEntries - 7;
}

void MakeVersion(CSettings& settings, int generation)
{
    settings.FreeEntries();
    for (int n = 1; n <= EntriesOf(generation); ++n) {
        PHONEENTRY* e = settings.NewEntry();
        std::snprintf(e->szName, sizeof e->szName, "g%d-%d", generation, n);
        std::snprintf(e->szNumber, sizeof e->szNumber, "%d", generation);
        e->nCarrier = n % 2 == 0 ? CARRIER_TOKYO : CARRIER_DOCOMO;
    }
    settings.SetCurrentIndex(static_cast<std::int16_t>(generation % EntriesOf(generation)));
}

// The child's loop: save version after version, each followed by a move of
// the window, until it is killed.
[[noreturn]] void WriteForever(const TempSettingsFile& file, int generation)
{
    SilentMessageBox silent;
    SetMessageBoxService(&silent);
    CSettings settings;
    file.PointAt(settings.m_szIniPath);
    if (!settings.Load())
        _exit(2);
    for (;; ++generation) {
        MakeVersion(settings, generation);
        settings.Save();
        settings.SaveWindowPos(static_cast<std::int16_t>(generation % 30000),
                               static_cast<std::int16_t>(generation % 30000));
    }
}

// Loads the file and checks that it is one whole version; gives it.
// lastX is the position seen before: positions only grow, and both values
// always come from the same write.
int CheckWhole(const TempSettingsFile& file, int* lastX)
{
    FlushProfileCache();
    SettingsOnFile on(file);
    MessageBoxRecorder boxes;
    EXPECT_EQ(on.settings->Load(), TRUE);
    EXPECT_TRUE(boxes.Messages().empty());
    std::vector<std::string> names = on.Names();
    int generation = -1;
    if (names.empty() || std::sscanf(names[0].c_str(), "g%d-", &generation) != 1) {
        ADD_FAILURE() << "no phone book";
        return -1;
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(EntriesOf(generation)));
    for (std::size_t i = 0; i < names.size(); ++i) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "g%d-%zu", generation, i + 1);
        if (names[i] != expected) {
            ADD_FAILURE() << "entry " << i + 1 << " is " << names[i] << " in version " << generation;
            break;
        }
    }
    EXPECT_EQ(on.settings->GetCurrentIndex(), generation % EntriesOf(generation));
    // The position is written after the phone book of the same version.
    int x = on.settings->GetWindowX();
    EXPECT_EQ(on.settings->GetWindowY(), x);
    EXPECT_TRUE(x >= *lastX && x <= generation) << x << " after " << *lastX << " in version " << generation;
    *lastX = x;
    return generation;
}

TEST(SettingsKill, TheFileIsAlwaysWhole)
{
    TempSettingsFile file(SjisFile(kModemSection + kSendSection + "[Other]\n; stays\nkey=1\n"));
    // One cycle of the child, timed here: the kills fall within a few
    // cycles of its start, however fast this machine and this build are.
    auto start = std::chrono::steady_clock::now();
    {
        SettingsOnFile first(file);
        ASSERT_TRUE(first.settings->Load());
        MakeVersion(*first.settings, 0);
        ASSERT_TRUE(first.settings->Save());
        ASSERT_TRUE(first.settings->SaveWindowPos(0, 0));
        SettingsOnFile again(file);
        ASSERT_TRUE(again.settings->Load());
    }
    auto cycle = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delayUs(0, 4 * cycle.count() + 1000);
    int generation = 0;
    int lastX = 0;
    int versionsSeen = 0;
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            WriteForever(file, generation + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;

        int found = CheckWhole(file, &lastX);
        if (found != generation)
            ++versionsSeen;
        if (found >= 0)
            generation = found;
    }
    EXPECT_GT(versionsSeen, kRounds / 4) << "the child should have saved new versions in most rounds";
    std::string bytes = file.Read();
    EXPECT_NE(bytes.find("[Other]\r\n; stays\r\nkey=1\r\n"), std::string::npos) << "unknown content survives";
    // The new files that the killed writers left behind go with the next
    // save that writes the file; the next child's saves removed those of
    // the rounds before.
    SettingsOnFile last(file);
    ASSERT_TRUE(last.settings->Load());
    MakeVersion(*last.settings, generation + 1);
    ASSERT_TRUE(last.settings->Save());
    EXPECT_EQ(file.OtherEntries(), "");
    std::printf("%d kills, last version %d, %d new versions seen\n", kRounds, generation, versionsSeen);
}

} // namespace
