// The kotobel2 program: one static application object and the entry point.
// Everything it needs but its settings file is built in: the dialog
// templates, the icons and the texts.
#include "CWinApp.h"
#include "PagerApp.h"
#include "ProgramResources.h"

namespace {

CPagerApp theApp;

} // namespace

int main(int argc, char** argv)
{
    InstallProgramResources();
    return RunApplication(argc, argv);
}
