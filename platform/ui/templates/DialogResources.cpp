#include "DialogResources.h"

namespace {

bool NoTemplate(int, DialogTemplate&, std::string* error)
{
    if (error != nullptr)
        *error = "the program has given the dialog host no templates";
    return false;
}

QImage NoIcon(int, int)
{
    return {};
}

DialogResources g_resources{NoTemplate, NoIcon};

} // namespace

void SetDialogResources(const DialogResources& resources)
{
    g_resources = resources;
}

const DialogResources& CurrentDialogResources()
{
    return g_resources;
}
