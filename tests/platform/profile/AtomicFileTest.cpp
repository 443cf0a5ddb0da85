// Replacing the file: a write that fails at any step leaves the old file
// byte for byte and no stray file; a write keeps the file's permissions and
// follows a symbolic link.
#include "AtomicFile.h"
#include "Profile.h"

#include "TempSettingsFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs profile writes against real files in temporary folders and compares the bytes, mode, owner
// and neighbouring entries afterwards. Failures come from a fault hook that returns true for the
// step stored here, from a file size limit, or from permissions. Cases that limit, demote or stall
// a writer run it in a forked child, which reports through its exit status, so the test process
// keeps its own limits, user and hook. A test that installs the hook in its own process must put
// the previous one back, as later writes would meet it too.
AtomicWriteStep g_failingStep;

// The hook is given only the step it is asked about, so the step to fail travels through
// g_failingStep, which must be set before a write starts.
bool FailOneStep(AtomicWriteStep step)
{
    return step == g_failingStep;
}

const std::string kOld = "; keep me\n[A]\nk=old\n";

std::string Read(const TempSettingsFile& file)
{
    char buffer[64];
    GetPrivateProfileString("A", "k", "<none>", buffer, sizeof buffer, file.c_str());
    return buffer;
}

// The mask drops the file type and keeps the permission, set-id and sticky bits, so 0100644
// becomes 0644. If stat fails, the zeroed struct gives mode 0.
mode_t ModeOf(const std::string& path)
{
    struct stat info{};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

class AtomicWriteFailure : public ::testing::TestWithParam<AtomicWriteStep> {};

TEST_P(AtomicWriteFailure, LeavesTheOldFile)
{
    TempSettingsFile file(kOld);
    // Loads the file before the fault is set, so that the later read can tell whether the copy in
    // memory kept the failed change.
    EXPECT_EQ(Read(file), "old");
    g_failingStep = GetParam();
    AtomicWriteFault previous = SetAtomicWriteFault(FailOneStep);
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "new", file.c_str()));
    {
        // The write inside the batch only changes memory and succeeds even with the fault on;
        // Commit is where the failure shows. The scope closes the batch before the hook is
        // removed, so the checks below read without an open batch.
        ProfileBatch batch(file.c_str());
        EXPECT_TRUE(WritePrivateProfileString("A", "k", "batched", file.c_str()));
        EXPECT_FALSE(batch.Commit());
    }
    SetAtomicWriteFault(previous);

    EXPECT_EQ(file.Read(), kOld);
    EXPECT_EQ(file.OtherEntries(), "") << "no temporary file is left behind";
    EXPECT_EQ(Read(file), "old") << "the copy in memory does not keep the failed change";
    EXPECT_TRUE(WritePrivateProfileString("A", "k", "new", file.c_str()));
    EXPECT_EQ(file.Read(), "; keep me\n[A]\nk=new\n");
}

INSTANTIATE_TEST_SUITE_P(Steps, AtomicWriteFailure,
                         ::testing::Values(AtomicWriteStep::Create, AtomicWriteStep::Write, AtomicWriteStep::Sync,
                                           AtomicWriteStep::Close, AtomicWriteStep::Rename));

// A real full disk: the file size limit makes the write of the new file
// fail part way, in a child process so that the limit stays there.
TEST(AtomicWrite, AFullDiskLeavesTheOldFile)
{
    TempSettingsFile file(kOld);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ kills a process that writes past its limit. Ignored, it lets write
        // fail with an error, which is the path under test. The value of 100000 bytes cannot fit
        // in the 4096 allowed.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string big(100000, 'x');
        BOOL written = WritePrivateProfileString("A", "k", big.c_str(), file.c_str());
        // _exit leaves without running the destructors and exit handlers inherited from the
        // parent. Status 0 means that the write reported failure, as it must.
        _exit(written == FALSE ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write must report its failure";
    EXPECT_EQ(file.Read(), kOld);
    EXPECT_EQ(file.OtherEntries(), "");
}

class AtomicWriteMode : public ::testing::TestWithParam<mode_t> {};

// A file this user may write but not read (0200 for anyone but root)
// cannot be rewritten with its other lines kept: it is left as it was
// rather than replaced by a file of the one changed key.
TEST_P(AtomicWriteMode, KeepsThePermissions)
{
    TempSettingsFile file(kOld);
    ASSERT_EQ(chmod(file.c_str(), GetParam()), 0);
    const bool bReadable = access(file.c_str(), R_OK) == 0;
    const BOOL bWritten = WritePrivateProfileString("A", "k", "new", file.c_str());
    EXPECT_EQ(ModeOf(file.Path()), GetParam());
    // Its owner may read it back whatever its mode.
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    if (bReadable) {
        EXPECT_TRUE(bWritten);
        EXPECT_EQ(file.Read(), "; keep me\n[A]\nk=new\n");
    } else {
        EXPECT_FALSE(bWritten);
        EXPECT_EQ(file.Read(), kOld);
    }
}

// The 0666 row shows that the mode is carried over and not left to the umask: under a umask of
// 022, plain creation would give 0644.
INSTANTIATE_TEST_SUITE_P(Modes, AtomicWriteMode, ::testing::Values(0600, 0640, 0644, 0666, 0604, 0200));

TEST(AtomicWrite, ANewFileFollowsTheUmask)
{
    for (mode_t mask : {mode_t{022}, mode_t{077}}) {
        TempSettingsFile file;
        // The umask belongs to the whole process, so it is put back straight after the write. Mask
        // 022 gives 0644 and mask 077 gives 0600.
        mode_t previous = umask(mask);
        EXPECT_TRUE(WritePrivateProfileString("A", "k", "v", file.c_str()));
        umask(previous);
        EXPECT_EQ(ModeOf(file.Path()), 0666 & ~mask);
    }
}

// Renaming over a file needs write permission on the folder, not on the file, so a 0444 file stays
// only if the write is refused beforehand.
TEST(AtomicWrite, AReadOnlyFileIsNotReplaced)
{
    TempSettingsFile file(kOld);
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "new", file.c_str()));
    EXPECT_EQ(file.Read(), kOld);
    EXPECT_EQ(ModeOf(file.Path()), 0444);
}

// A file that this user may not write is not replaced, though the folder
// would let a new file take its place: another user's file with write bits
// only for its owner.
TEST(AtomicWrite, AFileThisUserMayNotWriteIsNotReplaced)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make the file another user's";
    constexpr uid_t kNobody = 65534;
    TempSettingsFile file(kOld);
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    // Giving the folder to the other user lets the child create and rename files there, so only
    // the file's own permissions can stand in the way.
    ASSERT_EQ(chown(file.Directory().c_str(), kNobody, kNobody), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group must change first, because after setuid the process no longer has the right to
        // change it. Status 2 keeps a failed switch apart from a write that wrongly succeeded.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(2);
        BOOL written = WritePrivateProfileString("A", "k", "new", file.c_str());
        _exit(written == FALSE ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write must be refused";
    EXPECT_EQ(file.Read(), kOld);
    struct stat info{};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u) << "the file keeps its owner";
    EXPECT_EQ(file.OtherEntries(), "");
}

TEST(AtomicWrite, ASymbolicLinkIsFollowed)
{
    TempSettingsFile target(kOld);
    TempSettingsFile folder;
    // The second object has no file yet, so its path is free for the link. The later check uses
    // lstat, since stat would follow the link and report the target.
    ASSERT_EQ(symlink(target.c_str(), folder.c_str()), 0);
    EXPECT_TRUE(WritePrivateProfileString("A", "k", "new", folder.c_str()));
    struct stat info{};
    ASSERT_EQ(lstat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays a link";
    EXPECT_EQ(target.Read(), "; keep me\n[A]\nk=new\n");
    EXPECT_EQ(target.OtherEntries(), "");
}

// A writer in another process that stops in the middle of its write, with
// its new file created and locked, until it is told to go on.
class StalledWriter {
public:
    explicit StalledWriter(const TempSettingsFile& file)
    {
        if (pipe(m_ready) != 0 || pipe(m_go) != 0)
            return;
        m_child = fork();
        if (m_child == 0) {
            // Set after the fork, so only the child's copies change. The hook is a static function
            // and reaches the pipes through these two variables.
            g_ready = m_ready[1];
            g_go = m_go[0];
            SetAtomicWriteFault(StallAtWrite);
            _exit(WriteFileAtomically(file.c_str(), "[A]\nk=theirs\n", nullptr) ? 0 : 1);
        }
        char byte = 0;
        // Blocks until the hook sends its byte, so once the constructor returns with Stalled()
        // true, the child is waiting at its Write step.
        m_stalled = read(m_ready[0], &byte, 1) == 1;
    }

    bool Stalled() const { return m_child > 0 && m_stalled; }

    // Lets the write go on; true when it succeeded.
    bool Finish()
    {
        char byte = 'g';
        if (write(m_go[1], &byte, 1) != 1)
            return false;
        int status = 0;
        waitpid(m_child, &status, 0);
        // Marks the child as reaped, so the destructor does not signal or wait for that process id
        // again.
        m_child = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Covers a test that returns early on a failed assertion: the stalled child is killed and then
    // reaped.
    ~StalledWriter()
    {
        if (m_child > 0) {
            kill(m_child, SIGKILL);
            waitpid(m_child, nullptr, 0);
        }
    }

private:
    // Returns false for each step, so this hook delays the write but does not make it fail.
    static bool StallAtWrite(AtomicWriteStep step)
    {
        if (step == AtomicWriteStep::Write) {
            char byte = 'r';
            if (write(g_ready, &byte, 1) != 1 || read(g_go, &byte, 1) != 1)
                _exit(2);
        }
        return false;
    }

    static inline int g_ready = -1;
    static inline int g_go = -1;
    int m_ready[2] = {-1, -1};
    int m_go[2] = {-1, -1};
    pid_t m_child = -1;
    bool m_stalled = false;
};

// Takes each name up to the blank that ends it, so "a b " gives a and b; text after the last blank
// would be dropped.
std::set<std::string> Entries(const TempSettingsFile& file)
{
    std::set<std::string> names;
    std::string list = file.OtherEntries();
    for (std::size_t begin = 0, end; (end = list.find(' ', begin)) != std::string::npos; begin = end + 1)
        names.insert(list.substr(begin, end - begin));
    return names;
}

// The new files that killed writers left go at the next write; the new file
// of a writer that is still at work stays, and so does every file of
// another name.
TEST(AtomicWrite, LeftoversOfKilledWritersAreRemoved)
{
    TempSettingsFile file(kOld);
    std::set<std::string> before = Entries(file);
    StalledWriter writer(file);
    ASSERT_TRUE(writer.Stalled());
    // The name of the live writer's file is not known beforehand, so it is found as the one entry
    // that appeared since the first listing.
    std::set<std::string> held;
    for (const std::string& name : Entries(file))
        if (before.count(name) == 0)
            held.insert(name);
    ASSERT_EQ(held.size(), 1u) << file.OtherEntries();

    const char* const leftovers[] = {"KOTOBEL2.INI.tmp123456", "KOTOBEL2.INI.tmp7"};
    const char* const others[] = {"KOTOBEL2.INI.tmp", "KOTOBEL2.INI.tmp1234567", "KOTOBEL2.INI.tmpx12",
                                  "KOTOBEL2.INI.bak", "OTHER.INI.tmp123456", "kotobel2.ini.tmp123456"};
    for (const char* name : leftovers)
        std::ofstream(file.Directory() + "/" + name) << "a copy of the file";
    for (const char* name : others)
        std::ofstream(file.Directory() + "/" + name) << "not ours";
    // A link whose name fits the leftover pattern with six digits must stay as well.
    ASSERT_EQ(symlink("KOTOBEL2.INI.bak", (file.Directory() + "/KOTOBEL2.INI.tmp000001").c_str()), 0);

    EXPECT_TRUE(WritePrivateProfileString("A", "k", "mine", file.c_str()));
    std::set<std::string> expected(std::begin(others), std::end(others));
    expected.insert("KOTOBEL2.INI.tmp000001");
    expected.insert(held.begin(), held.end());
    EXPECT_EQ(Entries(file), expected);

    EXPECT_TRUE(writer.Finish()) << "the live writer's file was taken from it";
    // The stalled writer renames last, so its whole contents replace "mine"; the two writes are
    // not merged.
    EXPECT_EQ(file.Read(), "[A]\nk=theirs\n");
}

} // namespace
