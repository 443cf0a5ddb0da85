// Where the settings file is: beside the running executable, the real one
// after symbolic links, and never a cut path. The cases that need the
// executable somewhere else run a copy of a small probe program there
// (SettingsPathProbe.cpp).
#include "SettingsFileFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ExecutablePath()
{
    return fs::read_symlink("/proc/self/exe").string();
}

TEST(SettingsPath, IsBesideTheExecutable)
{
    CSettings settings;
    std::string exe = ExecutablePath();
    EXPECT_EQ(std::string(settings.GetIniPath()), exe.substr(0, exe.rfind('/') + 1) + "KOTOBEL2.INI");
    EXPECT_EQ(settings.GetIniPath(), settings.m_szIniPath);
}

TEST(SettingsPath, AFilledPathIsKept)
{
    CSettings settings;
    std::strcpy(settings.m_szIniPath, "/somewhere/else.ini");
    EXPECT_STREQ(settings.GetIniPath(), "/somewhere/else.ini");
}

struct ProbeResult {
    std::string loaded;
    std::string path;
    std::string savedPosition;
    std::vector<std::string> messages;
};

// Runs the probe from the executable at exe, a copy of the probe program.
ProbeResult RunProbe(const std::string& exe, const std::string& outFile)
{
    pid_t child = fork();
    if (child == 0) {
        execl(exe.c_str(), exe.c_str(), outFile.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the probe failed";
    ProbeResult result;
    std::ifstream in(outFile);
    std::getline(in, result.loaded);
    std::getline(in, result.path);
    std::getline(in, result.savedPosition);
    // Each message with the system's caption and the stop icon.
    const std::string box = "へんっ\t" + std::to_string(MB_OK | MB_ICONHAND) + "\t";
    for (std::string line; std::getline(in, line);) {
        EXPECT_TRUE(line.starts_with(box)) << line;
        result.messages.push_back(line.starts_with(box) ? line.substr(box.size()) : line);
    }
    return result;
}

// A folder under base whose full path is exactly length bytes long.
std::string FolderOfLength(const std::string& base, std::size_t length)
{
    std::string folder = base;
    while (folder.size() < length) {
        std::size_t remaining = length - folder.size();
        std::size_t part = std::min<std::size_t>(100, remaining - 1);
        if (remaining - (part + 1) == 1)
            --part;
        folder.append("/").append(part, 'd');
    }
    fs::create_directories(folder);
    return folder;
}

// Puts the probe program at folder/name; a hard link where possible.
std::string PlaceExecutable(const std::string& folder, const std::string& name)
{
    std::string exe = folder + "/" + name;
    std::error_code error;
    fs::create_hard_link(KOTOBEL2_PATH_PROBE, exe, error);
    if (error)
        fs::copy_file(KOTOBEL2_PATH_PROBE, exe);
    return exe;
}

struct LengthRow {
    std::size_t iniPathLength; // the length the settings file's path would have
    bool fits;
};

void PrintTo(const LengthRow& row, std::ostream* out)
{
    *out << row.iniPathLength << " bytes";
}

class SettingsPathLength : public ::testing::TestWithParam<LengthRow> {};

// 255 bytes and the terminator fill the 256 bytes of the path; one more
// byte and Load says so instead of using a cut path.
TEST_P(SettingsPathLength, FitsOrFailsClearly)
{
    TempSettingsFile base;
    std::string folder = FolderOfLength(base.Directory(), GetParam().iniPathLength - std::strlen("/KOTOBEL2.INI"));
    std::string iniPath = folder + "/KOTOBEL2.INI";
    ASSERT_EQ(iniPath.size(), GetParam().iniPathLength);
    std::ofstream(iniPath, std::ios::binary) << SjisFile(kSampleFile);
    // A file where a path cut to 255 bytes would point.
    std::string cut = iniPath.substr(0, 255);
    std::string exe = PlaceExecutable(folder, "pager");

    ProbeResult result = RunProbe(exe, base.Directory() + "/probe.txt");
    if (GetParam().fits) {
        EXPECT_EQ(result.loaded, "1");
        EXPECT_EQ(result.path, iniPath);
        EXPECT_EQ(result.savedPosition, "1");
        EXPECT_TRUE(result.messages.empty());
    } else {
        EXPECT_EQ(result.loaded, "0");
        EXPECT_EQ(result.path, "");
        EXPECT_EQ(result.savedPosition, "0");
        EXPECT_EQ(result.messages, std::vector<std::string>{"設定ファイルの場所が長すぎるよぉ。(SF-0001-E)"});
        EXPECT_FALSE(fs::is_regular_file(cut)) << "nothing is written to a cut path";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SettingsPathLength,
                         ::testing::Values(LengthRow{255, true}, LengthRow{256, false}, LengthRow{400, false}));

// The settings file lies beside the real executable, not beside a link to
// it, and its name does not follow the executable's.
TEST(SettingsPathLink, FollowsSymbolicLinks)
{
    TempSettingsFile real(SjisFile(kSampleFile));
    TempSettingsFile elsewhere("this is not the settings file");
    std::string exe = PlaceExecutable(real.Directory(), "PAGER.EXE");
    std::string link = elsewhere.Directory() + "/pager";
    fs::create_symlink(exe, link);

    ProbeResult result = RunProbe(link, elsewhere.Directory() + "/probe.txt");
    EXPECT_EQ(result.loaded, "1");
    EXPECT_EQ(result.path, real.Path());
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(elsewhere.Read(), "this is not the settings file");
}

} // namespace
