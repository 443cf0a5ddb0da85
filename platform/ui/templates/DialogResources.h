// Where the dialog host finds the templates and icons of the program it
// runs. The host knows the template format but holds no templates of its
// own: the program hands its resources over once at start, before it
// creates its first dialog.
#pragma once

#include "templates/DialogTemplate.h"

#include <QIcon>
#include <QImage>

#include <string>

struct DialogResources {
    // Loads and checks the template with this id. Returns false, with the
    // reason in *error (which may be null), when there is no such template
    // or it is not sound.
    bool (*loadTemplate)(int id, DialogTemplate& out, std::string* error);
    // Draws the icon with this id into a square image of size x size
    // pixels; a null image when there is no such icon.
    QImage (*loadIconImage)(int id, int size);
    // The icon that every window of the program carries in its caption
    // and task bar entry; 0 for none.
    int programIcon = 0;
};

// Makes these the resources of every dialog created from now on.
void SetDialogResources(const DialogResources& resources);

// The resources in use. Until SetDialogResources is called, every template
// load fails with a reason that says so, and no icon has a picture.
const DialogResources& CurrentDialogResources();

// The program's icon of the resources in use, at the sizes a window system
// asks for; a null icon when the program has none. Needs a QGuiApplication.
QIcon ProgramWindowIcon();
