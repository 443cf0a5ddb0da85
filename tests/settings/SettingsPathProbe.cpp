// A small program that the settings path test places somewhere else and
// runs there: it loads the settings beside itself, moves the window, and
// writes what it found to the file named by its argument, one item a line:
// Load's result, the settings file's path, SaveWindowPos's result, then
// each message shown as caption, type and text (UTF-8, tab-separated).
#include "MessageBox.h"
#include "Settings.h"
#include "Sjis.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

class ListedMessages final : public IMessageBoxService {
public:
    int Show(HWND, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) override
    {
        lines.push_back(SjisToUtf8(lpszCaption) + "\t" + std::to_string(nType) + "\t" + SjisToUtf8(lpszText));
        return IDOK;
    }

    std::vector<std::string> lines;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    ListedMessages messages;
    SetMessageBoxService(&messages);
    CSettings settings;
    BOOL loaded = settings.Load();
    BOOL moved = settings.SaveWindowPos(1, 2);
    std::ofstream report(argv[1], std::ios::binary);
    report << loaded << "\n" << settings.GetIniPath() << "\n" << moved << "\n";
    for (const std::string& line : messages.lines)
        report << line << "\n";
    return report ? 0 : 1;
}
