// Batches: one read and one write for many operations on a file, and the
// copy in memory that notices when the file changed on disk.
#include "AtomicFile.h"
#include "Profile.h"

#include "TempSettingsFile.h"
#include "WriteCounter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Checks when profile operations reach the disk, by comparing the file's bytes with what the
// reader returns and by counting writes with WriteCounter. Inside a ProfileBatch, reads and writes
// on the named file work on one copy in memory, and Commit or the end of the scope writes it out
// once. Outside a batch each change is written at once, and a read must first notice whether the
// file was changed by someone else. Tests that look at the disk after the destructor has run put
// the batch in an inner scope.
std::string Read(const TempSettingsFile& file, const char* section, const char* key)
{
    char buffer[64];
    GetPrivateProfileString(section, key, "<none>", buffer, sizeof buffer, file.c_str());
    return buffer;
}

// Replaces the file by renaming a new one over it, as another program
// would, without telling the profile reader.
void ReplaceBehindTheReader(const TempSettingsFile& file, const std::string& bytes)
{
    // The temporary file sits in the same folder, so the rename stays within one file system and
    // swaps the contents in a single step.
    std::string temporary = file.Path() + ".other";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes it
    // before the rename.
    std::ofstream(temporary, std::ios::binary) << bytes;
    std::rename(temporary.c_str(), file.c_str());
}

TEST(ProfileBatch, WritesTheFileOnceAtCommit)
{
    TempSettingsFile file("[A]\nk=0\n");
    WriteCounter counter;
    {
        ProfileBatch batch(file.c_str());
        for (int i = 0; i < 100; ++i) {
            std::string key = "k";
            key += std::to_string(i);
            ASSERT_TRUE(WritePrivateProfileString("A", key.c_str(), "v", file.c_str()));
        }
        EXPECT_TRUE(WritePrivateProfileString("A", "k", "1", file.c_str()));
        // A null value removes the key. The earlier loop had added k5, so the removal also has to
        // win over a write from the same batch.
        EXPECT_TRUE(WritePrivateProfileString("A", "k5", nullptr, file.c_str()));
        EXPECT_EQ(Read(file, "A", "k"), "1") << "a batch reads its own writes";
        EXPECT_EQ(Read(file, "A", "k5"), "<none>");
        EXPECT_EQ(file.Read(), "[A]\nk=0\n") << "nothing reaches the disk before Commit";
        EXPECT_TRUE(batch.Commit());
        EXPECT_EQ(counter.Writes(), 1);
        EXPECT_TRUE(batch.Commit()) << "a second Commit repeats the result";
    }
    // The destructor must not write again after a Commit, so the count is still 1.
    EXPECT_EQ(counter.Writes(), 1);
    EXPECT_EQ(Read(file, "A", "k99"), "v");
    EXPECT_EQ(Read(file, "A", "k5"), "<none>");
}

TEST(ProfileBatch, TheEndOfTheScopeCommits)
{
    TempSettingsFile file;
    {
        ProfileBatch batch(file.c_str());
        WritePrivateProfileString("A", "k", "v", file.c_str());
    }
    // A file created from nothing gets CR LF line ends.
    EXPECT_EQ(file.Read(), "[A]\r\nk=v\r\n");
}

TEST(ProfileBatch, ReadsTheFileOnce)
{
    TempSettingsFile file("[A]\nk=old\n");
    ProfileBatch batch(file.c_str());
    EXPECT_EQ(Read(file, "A", "k"), "old");
    ReplaceBehindTheReader(file, "[A]\nk=new\n");
    EXPECT_EQ(Read(file, "A", "k"), "old") << "the batch keeps the copy it read at the start";
    // The batch changed nothing, so this Commit succeeds without writing and leaves the other
    // program's new contents in place.
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(Read(file, "A", "k"), "new") << "after the batch the change on disk is seen";
}

TEST(ProfileBatch, WithoutChangesWritesNothing)
{
    TempSettingsFile file("[A]\nk=v\n");
    TempSettingsFile missing;
    WriteCounter counter;
    {
        ProfileBatch batch(file.c_str());
        ProfileBatch none(missing.c_str());
        // Storing the value already there and removing a key that does not exist both succeed but
        // count as no change, so the missing file is not even created.
        EXPECT_TRUE(WritePrivateProfileString("A", "k", "v", file.c_str()));
        EXPECT_TRUE(WritePrivateProfileString("A", "k", nullptr, missing.c_str()));
        EXPECT_TRUE(batch.Commit());
        EXPECT_TRUE(none.Commit());
    }
    EXPECT_EQ(counter.Writes(), 0);
    EXPECT_FALSE(missing.Exists());
}

TEST(ProfileBatch, ARefusedWriteCancelsTheWholeBatch)
{
    TempSettingsFile file("[A]\nk=v\n");
    ProfileBatch batch(file.c_str());
    EXPECT_TRUE(WritePrivateProfileString("A", "k", "changed", file.c_str()));
    // A line break would split the value over two lines, so it is refused. That one refusal also
    // discards the accepted change to k before it.
    EXPECT_FALSE(WritePrivateProfileString("A", "j", "line\nbreak", file.c_str()));
    EXPECT_FALSE(batch.Commit());
    EXPECT_EQ(file.Read(), "[A]\nk=v\n");
    EXPECT_EQ(Read(file, "A", "k"), "v") << "the half-done copy is not kept";
}

TEST(ProfileBatch, AnInnerBatchJoinsTheOuterOne)
{
    TempSettingsFile file;
    WriteCounter counter;
    ProfileBatch outer(file.c_str());
    {
        ProfileBatch inner(file.c_str());
        WritePrivateProfileString("A", "k", "v", file.c_str());
        // The inner Commit returns true though nothing is on disk yet; both keys go out together
        // in the outer one.
        EXPECT_TRUE(inner.Commit());
    }
    EXPECT_EQ(counter.Writes(), 0);
    WritePrivateProfileString("A", "j", "w", file.c_str());
    EXPECT_TRUE(outer.Commit());
    EXPECT_EQ(counter.Writes(), 1);
    EXPECT_EQ(file.Read(), "[A]\r\nk=v\r\nj=w\r\n");
}

TEST(ProfileBatch, OtherFilesAreWrittenAtOnce)
{
    TempSettingsFile batched;
    TempSettingsFile other;
    ProfileBatch batch(batched.c_str());
    WritePrivateProfileString("A", "k", "v", other.c_str());
    EXPECT_EQ(other.Read(), "[A]\r\nk=v\r\n");
    EXPECT_FALSE(batched.Exists());
}

TEST(ProfileSingleWrites, EachWriteReachesTheDiskAtOnce)
{
    TempSettingsFile file;
    WriteCounter counter;
    EXPECT_TRUE(WritePrivateProfileString("P", "X", "1", file.c_str()));
    EXPECT_EQ(file.Read(), "[P]\r\nX=1\r\n");
    EXPECT_TRUE(WritePrivateProfileString("P", "Y", "2", file.c_str()));
    EXPECT_EQ(file.Read(), "[P]\r\nX=1\r\nY=2\r\n");
    EXPECT_EQ(counter.Writes(), 2);
}

struct ChangeRow {
    const char* what;
    void (*change)(const TempSettingsFile& file);
};

// GoogleTest finds this by argument-dependent lookup and prints the row's text where it would
// otherwise dump its bytes.
void PrintTo(const ChangeRow& row, std::ostream* out)
{
    *out << row.what;
}

class ProfileCache : public ::testing::TestWithParam<ChangeRow> {};

// Whatever way the file changes on disk after it was read, the next read
// and the next write see the new contents.
TEST_P(ProfileCache, NoticesAChangeOnDisk)
{
    TempSettingsFile file;
    ASSERT_TRUE(WritePrivateProfileString("A", "k", "mine", file.c_str()));
    EXPECT_EQ(Read(file, "A", "k"), "mine");
    GetParam().change(file);
    EXPECT_EQ(Read(file, "A", "k"), "theirs");
    ASSERT_TRUE(WritePrivateProfileString("A", "j", "2", file.c_str()));
    // The new key goes before the blank line that ended the section, not after it.
    EXPECT_EQ(file.Read(), "[A]\r\nk=theirs\r\nj=2\r\n\r\n");
}

INSTANTIATE_TEST_SUITE_P(Rows, ProfileCache, ::testing::Values(
    ChangeRow{"replaced by rename", [](const TempSettingsFile& file) {
        ReplaceBehindTheReader(file, "[A]\r\nk=theirs\r\n\r\n");
    }},
    ChangeRow{"rewritten in place", [](const TempSettingsFile& file) {
        // Truncating in place keeps the same inode, unlike a rename. The size does differ here: 13
        // bytes before, 17 after.
        std::ofstream(file.Path(), std::ios::binary | std::ios::trunc) << "[A]\r\nk=theirs\r\n\r\n";
    }},
    ChangeRow{"removed and created again", [](const TempSettingsFile& file) {
        // The file system may hand the new file the inode number just freed, so that number alone
        // need not reveal the change.
        std::remove(file.c_str());
        std::ofstream(file.Path(), std::ios::binary) << "[A]\r\nk=theirs\r\n\r\n";
    }}));

} // namespace
