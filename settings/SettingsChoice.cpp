/*
 * Settles which settings file a program reads and puts that choice into words. ChooseSettingsFile
 * takes a given path first, then tests the per-user candidate and the one beside the executable.
 * Both candidates stay in the result even when neither exists, so that DescribeSettingsChoice can
 * name the places tried. Nothing is opened or created here.
 */
#include "SettingsChoice.h"

#include "UserFolders.h"
#include "settings_texts.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsRegularFile(const std::string& path)
{
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts, while a folder or a pipe of
    // that name does not.
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string BesideProgram()
{
    std::string path;
    return FindSettingsBesideProgram(path) == IniPathProblem::None ? path : std::string();
}

} // namespace

IniPathProblem FindSettingsBesideProgram(std::string& path)
{
    std::vector<char> exe(PATH_MAX + 1);
    const ssize_t length = readlink("/proc/self/exe", exe.data(), exe.size());
    if (length <= 0)
        return IniPathProblem::Unknown;
    // readlink cuts a long path silently and adds no terminator, so a completely filled buffer is
    // taken as a cut path.
    if (static_cast<std::size_t>(length) >= exe.size())
        return IniPathProblem::TooLong;
    const std::string exePath(exe.data(), static_cast<std::size_t>(length));
    const std::size_t slash = exePath.rfind('/');
    if (slash == std::string::npos)
        return IniPathProblem::Unknown;
    // Keeping the slash makes "/opt/k/prog" give "/opt/k/" plus the file name.
    path = exePath.substr(0, slash + 1) + settings_texts::INI_FILE_NAME;
    return IniPathProblem::None;
}

std::string UserSettingsPath()
{
    const std::string data = XdgBaseFolder("XDG_DATA_HOME", ".local/share");
    if (data.empty())
        return std::string();
    return data + "/kotobel2/" + settings_texts::INI_FILE_NAME;
}

SettingsChoice ChooseSettingsFile(const std::string& given)
{
    SettingsChoice choice;
    if (!given.empty()) {
        // A given path is taken unchecked, even if no such file exists; a later load has to report
        // that.
        choice.path = given;
        return choice;
    }
    choice.userPath = UserSettingsPath();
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
    line += choice.userPath.empty() ? std::string("the per-user file: no home folder") : choice.userPath;
    line += " and " + (choice.besidePath.empty() ? std::string("one beside the program") : choice.besidePath) + ")";
    return line;
}
