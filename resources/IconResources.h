// The program's icon resources: 109 (the program, a pager), 116 (a
// telephone), 117 (a modem), 118 (a ringing bell). They are SVG pictures
// compiled into the library with the Qt resource system.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

#include <vector>

// The ids of the icon resources, in ascending order.
const std::vector<int>& IconResourceIds();

// The Qt resource path of an icon (":/icons/109.svg"), or an empty string
// when there is no icon with that id.
QString IconResourcePath(int id);

// The icon drawn into a square image of size x size pixels on a transparent
// background; a null image when there is no such icon or size is not
// positive.
QImage LoadIconImage(int id, int size = 32);

// The icon with pixmaps of 16, 32 and 48 pixels; a null icon when there is
// no icon with that id. Needs a QGuiApplication.
QIcon LoadIconResource(int id);
