// The kotobel2 program: one static application object and the entry point.
// Everything it needs but its settings file is built in: the dialog
// templates, the icons and the texts.
//
// --help and --version are answered before the window system is touched,
// so they work without a display; every other argument goes to Qt.
#include "host/CWinApp.h"
#include "msgbox/QtMessageBox.h"
#include "PagerApp.h"
#include "ProgramResources.h"
#include "Settings.h"

#include "kotobel2_version.h"

#include <cstdio>
#include <cstring>

namespace {

CPagerApp theApp;

constexpr char kNoDisplayHint[] = "run it in a desktop session, or start it with ./run, which gives a private display";

void PrintHelp()
{
    CSettings settings;
    const char* path = settings.GetIniPath();
    std::printf("Usage: kotobel2 [--help] [--version]\n"
                "Sends short messages to pagers through a Hayes modem, or shows their pager\n"
                "code. The settings and the phone book are kept in\n"
                "  %s\n"
                "(KOTOBEL2.INI beside the program), which must exist.\n"
                "\n"
                "  --help     show this help and exit\n"
                "  --version  show the version and exit\n"
                "\n"
                "Exit status: 0 when the window was closed, also after a message about the\n"
                "settings file; 1 when there is no display to show the window on.\n",
                *path != '\0' ? path : "KOTOBEL2.INI");
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("kotobel2 %s\n", KOTOBEL2_VERSION);
            return 0;
        }
    }
    InstallProgramResources();
    QtMessageBox messageBox;
    return RunApplication(argc, argv, messageBox, kNoDisplayHint);
}
