// The users file of LOGI: owner-only, salted hashes.
#include "PasswordFile.h"

#include "TempSettingsFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Reads the file's raw bytes; a file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PasswordFileTest, AddedUsersAreCheckedAgainstSaltedHashes)
{
    TempSettingsFile folder;
    // The test does not create sub itself; AddUser has to succeed with this path all the same.
    std::string path = folder.Directory() + "/sub/users";
    std::string error;
    ASSERT_TRUE(PasswordFile::AddUser(path, "alice", "correct horse", error)) << error;
    ASSERT_TRUE(PasswordFile::AddUser(path, "bob", "correct horse", error)) << error;
    std::string text = ReadAll(path);
    EXPECT_EQ(text.find("correct horse"), std::string::npos);
    // The same password twice gives two hashes: they are salted.
    std::size_t a = text.find("alice:"), b = text.find("bob:");
    // The offsets below are only meaningful when both names were found, so a miss ends the test
    // here.
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    // Compares what follows the name up to the line end; 6 and 4 are the lengths of "alice:" and
    // "bob:".
    EXPECT_NE(text.substr(a + 6, text.find('\n', a) - a - 6), text.substr(b + 4, text.find('\n', b) - b - 4));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    PasswordFile users;
    ASSERT_TRUE(users.Load(path, error)) << error;
    EXPECT_TRUE(users.Check("alice", "correct horse"));
    EXPECT_FALSE(users.Check("alice", "correct horsf"));
    EXPECT_FALSE(users.Check("alice", ""));
    EXPECT_FALSE(users.Check("carol", "correct horse"));

    // A new password replaces the old one.
    ASSERT_TRUE(PasswordFile::AddUser(path, "alice", "battery staple", error)) << error;
    // Loads into the object that already holds the old users, so the old password must be gone
    // from it too.
    ASSERT_TRUE(users.Load(path, error)) << error;
    EXPECT_TRUE(users.Check("alice", "battery staple"));
    EXPECT_FALSE(users.Check("alice", "correct horse"));
    EXPECT_TRUE(users.Check("bob", "correct horse"));
}

TEST(PasswordFileTest, AFileThatOthersMayReadIsRefused)
{
    TempSettingsFile folder;
    std::string path = folder.Directory() + "/users";
    std::string error;
    ASSERT_TRUE(PasswordFile::AddUser(path, "alice", "pw", error)) << error;
    // Read or read and write, for the group or for others: each alone is enough to refuse the
    // file.
    for (mode_t mode : {0640, 0604, 0660, 0606}) {
        chmod(path.c_str(), mode);
        PasswordFile users;
        EXPECT_FALSE(users.Load(path, error)) << std::oct << mode;
        // The password is right, so this shows that a refused load leaves no usable user behind.
        EXPECT_FALSE(users.Check("alice", "pw"));
        EXPECT_FALSE(PasswordFile::AddUser(path, "bob", "pw", error)) << std::oct << mode;
    }
}

TEST(PasswordFileTest, NamesAndLinesThatAreNoUsers)
{
    for (const char* name : {"", "a b", "a:b", "ａ", "x\n"})
        EXPECT_FALSE(PasswordFile::ValidUserName(name)) << name;
    EXPECT_TRUE(PasswordFile::ValidUserName("ops-team_1.a"));

    TempSettingsFile folder;
    std::string path = folder.Directory() + "/users";
    {
        std::ofstream out(path);
        out << "no colon here\n";
    }
    // Owner-only, so that Load fails because of the line and not because of the mode.
    chmod(path.c_str(), 0600);
    PasswordFile users;
    std::string error;
    EXPECT_FALSE(users.Load(path, error));
    // The error has to give the number of the bad line, here 1.
    EXPECT_NE(error.find(":1:"), std::string::npos) << error;
}

} // namespace
