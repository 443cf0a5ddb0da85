#include "host/DialogUnits.h"

#include <QFontMetricsF>
#include <QString>

#include <cmath>

namespace {

// v * base / divisor, rounded to the nearest integer, halves away from zero.
int Scale(int v, int base, int divisor)
{
    return static_cast<int>(std::lround(static_cast<double>(v) * base / divisor));
}

} // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // All 52 letters are measured together and rounded once after the division, so no rounding
    // error builds up per letter.
    const double width = metrics.horizontalAdvance(letters);
    return {static_cast<int>(std::lround(width / 52.0)), static_cast<int>(std::lround(metrics.height()))};
}

QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy)
{
    // Separate rounding can shift an edge: with cx 6, x 1 and width 1 each become 2, ending at 4,
    // though 2 units alone give 3.
    return QRect(Scale(x, units.cx, 4), Scale(y, units.cy, 8), Scale(cx, units.cx, 4), Scale(cy, units.cy, 8));
}
