/*
 * Keeps one process-wide set of resource callbacks, which begins with functions that fail or give
 * null images, so a lookup made before installation still has something to call. The window icon
 * is built anew from that set on each call.
 */
#include "templates/DialogResources.h"

#include <QPixmap>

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

DialogResources g_resources{NoTemplate, NoIcon, 0};

} // namespace

void SetDialogResources(const DialogResources& resources)
{
    g_resources = resources;
}

const DialogResources& CurrentDialogResources()
{
    return g_resources;
}

QIcon ProgramWindowIcon()
{
    QIcon icon;
    if (g_resources.programIcon == 0)
        return icon;
    for (int size : {16, 32, 48, 64}) {
        QImage image = g_resources.loadIconImage(g_resources.programIcon, size);
        // Sizes without a picture are skipped, so the icon may hold fewer than four.
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
