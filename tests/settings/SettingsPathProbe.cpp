// A small program that the settings path test places somewhere else and
// runs there: it loads the settings beside itself, moves the window, and
// writes what it found to the file named by its argument, one item a line:
// Load's result, the settings file's path, SaveWindowPos's result, then
// each message shown as caption, type and text (UTF-8, tab-separated).
#include "MessageBoxRecorder.h"
#include "Settings.h"
#include "SjisLiteral.h"

#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    MessageBoxRecorder boxes;
    CSettings settings;
    BOOL loaded = settings.Load();
    BOOL moved = settings.SaveWindowPos(1, 2);
    std::ofstream report(argv[1], std::ios::binary);
    report << loaded << "\n" << settings.GetIniPath() << "\n" << moved << "\n";
    for (const RecordedMessage& message : boxes.Messages())
        report << U(message.caption) << "\t" << message.type << "\t" << U(message.text) << "\n";
    return report ? 0 : 1;
}
