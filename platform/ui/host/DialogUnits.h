// Dialog units: the template's measure, converted to pixels from the
// dialog's font.
#pragma once

#include <QFont>
#include <QRect>

struct DialogBaseUnits {
    int cx; // average width of the letters a-z and A-Z, rounded
    int cy; // height of the font
};

// The base units of a font.
DialogBaseUnits BaseUnitsOf(const QFont& font);

// The one conversion of dialog units to pixels: x and cx become
// v * cx / 4, y and cy become v * cy / 8, each rounded to the nearest
// pixel on its own.
QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy);
