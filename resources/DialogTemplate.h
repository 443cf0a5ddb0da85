// A dialog template as plain records: the dialog's caption, position, size,
// style and font, and its controls in template order (which is also the tab
// order). Positions and sizes are in dialog units; texts are Shift-JIS.
#pragma once

#include "WinStyles.h"

#include <string>
#include <vector>

enum class ControlKind {
    PushButton,      // BS_PUSHBUTTON or BS_DEFPUSHBUTTON in style
    AutoRadioButton,
    GroupBox,
    StaticText,
    Icon,            // text holds the icon resource id in decimal
    Edit,
    ComboBox,
    ListBox,
    ScrollBar,
};

struct ControlTemplate {
    int id;            // -1 for controls that are never addressed
    ControlKind kind;
    std::string text;  // Shift-JIS
    int x, y, cx, cy;  // dialog units
    DWORD style;       // full style, WS_CHILD and WS_VISIBLE included
};

struct DialogTemplate {
    int id;
    std::string caption;  // Shift-JIS
    int x, y, cx, cy;     // dialog units
    DWORD style;
    std::string fontName; // Shift-JIS
    int pointSize;
    std::vector<ControlTemplate> controls;
};

// Checks a template: unique control ids apart from -1, known kinds, positive
// sizes. Returns an empty string when it is sound, otherwise what is wrong.
std::string ValidateDialogTemplate(const DialogTemplate& tmpl);

// Loads one of the program's templates (109, 110, 111, 112, 113, 115) and
// checks it. Returns false, with the reason in *error, when there is no such
// template or it fails the check.
bool LoadDialogTemplate(int id, DialogTemplate& out, std::string* error = nullptr);
