// Conversion of control texts at the widget boundary: the window code sees
// Shift-JIS bytes, the widgets hold QString.
#pragma once

#include <QString>

#include <string>

// Shift-JIS bytes to a QString; invalid bytes become U+FFFD.
QString FromSjis(const std::string& sjis);

// A QString to Shift-JIS bytes. Characters that code page 932 cannot hold
// are left out, so the result is always valid Shift-JIS.
std::string ToSjis(const QString& text);

// Whether every character of text has a code in code page 932.
bool IsSjisRepresentable(const QString& text);
