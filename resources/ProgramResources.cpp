#include "ProgramResources.h"

#include "templates/DialogResources.h"
#include "IconResources.h"
#include "ProgramTemplates.h"

namespace {

constexpr int kProgramIconId = 109;

} // namespace

void InstallProgramResources()
{
    // Icon 109, the pager, is the program's own: the desktop entry shows it
    // too.
    SetDialogResources({LoadDialogTemplate, LoadIconImage, kProgramIconId});
}
