/*
 * Settles on a path by testing candidates in turn with stat. A path handed in by the caller is
 * taken without any test, and userPath and besidePath then stay empty. Otherwise both candidates
 * are recorded even when the first one wins, so that the description can name the places looked
 * in.
 */
#include "SettingsChoice.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kFileName = "KOTOBEL2.INI";

bool IsRegularFile(const std::string& path)
{
    // stat follows symbolic links, so a link to a regular file counts, while a directory of that
    // name does not.
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An XDG base directory counts only when it is an absolute path.
std::string UserFile()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/kotobel2/" + kFileName;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/share/kotobel2/" + kFileName;
    return std::string();
}

std::string BesideProgram()
{
    std::vector<char> exe(PATH_MAX + 1);
    const ssize_t length = readlink("/proc/self/exe", exe.data(), exe.size());
    // readlink cuts a long target without an error, so a result that fills the whole buffer may be
    // incomplete and is dropped.
    if (length <= 0 || static_cast<std::size_t>(length) >= exe.size())
        return std::string();
    std::string path(exe.data(), static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // Keeping the slash turns /usr/bin/kotobel2-send into /usr/bin/KOTOBEL2.INI.
    return path.substr(0, slash + 1) + kFileName;
}

} // namespace

SettingsChoice ChooseSettingsFile(const std::string& given)
{
    SettingsChoice choice;
    if (!given.empty()) {
        choice.path = given;
        return choice;
    }
    choice.userPath = UserFile();
    choice.besidePath = BesideProgram();
    if (IsRegularFile(choice.userPath))
        choice.path = choice.userPath;
    else if (IsRegularFile(choice.besidePath))
        choice.path = choice.besidePath;
    return choice;
}

std::string DescribeSettingsChoice(const SettingsChoice& choice)
{
    if (!choice.path.empty())
        return "Settings file: " + choice.path;
    std::string line = "Settings file: none found (looked for ";
    line += choice.userPath.empty() ? std::string("the per-user file: no HOME") : choice.userPath;
    line += " and " + (choice.besidePath.empty() ? std::string("one beside the program") : choice.besidePath) + ")";
    return line;
}
