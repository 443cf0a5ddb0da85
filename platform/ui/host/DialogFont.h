// The dialog font: the face and size that a template names, with Mincho
// faces of this system standing in for the Windows face "ＭＳ 明朝".
#pragma once

#include <QFont>

#include <string>

// Registers the stand-ins for the Windows Mincho face once: MS Mincho when it
// is installed, else IPAMincho (Debian's fonts-ipafont-mincho), else Noto
// Serif CJK JP. The stand-ins are fixed-pitch faces, since the phone book
// list lines up its columns by bytes, and they hold the half-width katakana.
void RegisterDialogFontSubstitutes();

// The font of a template: face (Shift-JIS) and size in points.
QFont DialogFont(const std::string& faceSjis, int pointSize);

// The font that the program's templates use, "ＭＳ 明朝" at 10 points, for
// windows that have no template (the message box).
QFont DefaultDialogFont();
