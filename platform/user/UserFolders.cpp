#include "UserFolders.h"

#include <cstdlib>

namespace {

bool IsAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

} // namespace

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    return IsAbsolute(home) ? home : std::string();
}

std::string XdgBaseFolder(const char* variable, const char* underHome)
{
    const char* base = std::getenv(variable);
    if (IsAbsolute(base))
        return base;
    const std::string home = HomeFolder();
    if (home.empty())
        return std::string();
    return home + (home.back() == '/' ? "" : "/") + underHome;
}
