// A dialog template as plain records: the dialog's caption, position, size,
// style and font, and its controls in template order (which is also the tab
// order). Positions and sizes are in dialog units; texts are Shift-JIS.
#pragma once

#include "templates/WinStyles.h"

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
// It also catches the cheap typos: a control outside the dialog's area, a
// style that does not fit the control's kind (for example a push button
// without a button type, a tab stop on a static text), more than one default
// push button, a dialog that asks for its font without naming one.
std::string ValidateDialogTemplate(const DialogTemplate& tmpl);

// Parses a template from its text form, converts its texts to Shift-JIS and
// checks it with ValidateDialogTemplate. The program keeps its own
// templates in this form; tests use it for small templates of their own.
// Returns false, with the reason in *error (naming the line), and leaves out
// untouched when the text is not a sound template.
//
// The text is UTF-8, one record a line:
//   dialog  <id> "<caption>" <x> <y> <cx> <cy> <styles>
//   font    <points> "<face>"
//   control <id> <Kind> "<text>" <x> <y> <cx> <cy> <styles>
// The dialog line comes first; the font line is needed when the style holds
// DS_SETFONT; then one control line per control in template order. Fields
// are separated by blanks. <styles> is the full style as names of WinStyles.h
// joined by '|' without blanks, e.g. WS_CHILD|WS_VISIBLE|BS_PUSHBUTTON.
// <Kind> is the name of a ControlKind value (PushButton, StaticText, ...);
// an Icon's text is the number of its icon resource. Texts are always
// quoted; inside them \" is a quote and \\ a backslash. Empty lines and
// lines whose first non-blank character is '#' are ignored; a line may end
// in "\r\n".
bool ParseDialogTemplate(const std::string& text, DialogTemplate& out, std::string* error = nullptr);
