#include "ProgramResources.h"

#include "DialogResources.h"
#include "IconResources.h"
#include "ProgramTemplates.h"

void InstallProgramResources()
{
    SetDialogResources({LoadDialogTemplate, LoadIconImage});
}
