// Checks of a dialog template: what the dialog host relies on (unique ids,
// known kinds, positive sizes) and the cheap checks that catch typos in the
// template data.

#include "templates/DialogTemplateCheck.h"

#include <set>

namespace {

// True only when all the bits are set, which matters for values of several bits: WS_CAPTION is
// 0x00C00000, so a style with just WS_BORDER (0x00800000) has no caption. With bits of zero it is
// true for any style, so zero-valued types need a masked comparison instead.
bool Has(DWORD style, DWORD bits)
{
    return (style & bits) == bits;
}

// Accepts one to five digits and no sign or blank, so "-1" and an empty text fail, and the number
// fits an int.
bool IsDecimalNumber(const std::string& text)
{
    if (text.empty() || text.size() > 5)
        return false;
    for (const char ch : text) {
        if (ch < '0' || ch > '9')
            return false;
    }
    return true;
}

std::string CheckDialog(const DialogTemplate& tmpl)
{
    if (tmpl.cx <= 0 || tmpl.cy <= 0)
        return "the dialog's size must be positive";
    if (!Has(tmpl.style, WS_POPUP) || Has(tmpl.style, WS_CHILD))
        return "the dialog's style must hold WS_POPUP and not WS_CHILD";
    if (Has(tmpl.style, WS_SYSMENU) && !Has(tmpl.style, WS_CAPTION))
        return "a system menu needs WS_CAPTION";
    const bool setFont = Has(tmpl.style, DS_SETFONT);
    // Either half of a font counts as giving one, so a lone point size without DS_SETFONT is
    // reported too. With DS_SETFONT both halves are required.
    const bool hasFont = !tmpl.fontName.empty() || tmpl.pointSize != 0;
    if (setFont && (tmpl.fontName.empty() || tmpl.pointSize <= 0))
        return "DS_SETFONT needs a font name and a positive point size";
    if (!setFont && hasFont)
        return "a font is given but the style lacks DS_SETFONT";
    return std::string();
}

// The style bits that must go with each kind: the control's own type, and
// no tab stop on a control that never takes the focus.
std::string CheckKindStyle(const ControlTemplate& control)
{
    const DWORD style = control.style;
    switch (control.kind) {
    case ControlKind::PushButton: {
        // The button type is a number in the low four bits, not a set of flags. BS_AUTORADIOBUTTON
        // (9) contains the bit of BS_DEFPUSHBUTTON (1), so the whole masked value must be
        // compared.
        const DWORD type = style & BS_TYPEMASK;
        if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON)
            return "a push button needs BS_PUSHBUTTON or BS_DEFPUSHBUTTON";
        return std::string();
    }
    case ControlKind::AutoRadioButton:
        if ((style & BS_TYPEMASK) != BS_AUTORADIOBUTTON)
            return "an auto radio button needs BS_AUTORADIOBUTTON";
        return std::string();
    case ControlKind::GroupBox:
        if ((style & BS_TYPEMASK) != BS_GROUPBOX)
            return "a group box needs BS_GROUPBOX";
        if (Has(style, WS_TABSTOP))
            return "a group box takes no focus, so no WS_TABSTOP";
        return std::string();
    case ControlKind::StaticText:
        // SS_LEFT is zero, so this demands that all the type bits are clear.
        if ((style & SS_TYPEMASK) != SS_LEFT)
            return "a static text must be SS_LEFT";
        if (Has(style, WS_TABSTOP))
            return "a static text takes no focus, so no WS_TABSTOP";
        return std::string();
    case ControlKind::Icon:
        if ((style & SS_TYPEMASK) != SS_ICON)
            return "an icon needs SS_ICON";
        if (Has(style, WS_TABSTOP))
            return "an icon takes no focus, so no WS_TABSTOP";
        if (!IsDecimalNumber(control.text))
            return "an icon's text must be the number of its icon resource";
        return std::string();
    // No style is required of these two kinds beyond what CheckControl tests.
    case ControlKind::Edit:
    case ControlKind::ListBox:
        return std::string();
    case ControlKind::ComboBox:
        if (!Has(style, CBS_DROPDOWNLIST))
            return "a combo box must be CBS_DROPDOWNLIST";
        return std::string();
    case ControlKind::ScrollBar:
        if (!Has(style, SBS_VERT))
            return "a scroll bar must be SBS_VERT";
        return std::string();
    }
    // Reached when kind holds a value outside the enumeration, for example after a cast in code;
    // the parser yields named kinds only.
    return "unknown control kind " + std::to_string(static_cast<int>(control.kind));
}

std::string CheckControl(const DialogTemplate& tmpl, const ControlTemplate& control)
{
    // Narrower than the parser's number range: -2 can be read from a text but is refused here.
    if (control.id < -1 || control.id > 0xFFFF)
        return "the id must be -1 or from 0 to 65535";
    if (control.cx <= 0 || control.cy <= 0)
        return "the size must be positive";
    // Sums in 64 bits, so that records built in code with huge values
    // cannot overflow.
    const long long right = static_cast<long long>(control.x) + control.cx;
    const long long bottom = static_cast<long long>(control.y) + control.cy;
    // Positions count from the dialog's own corner, and touching the far edge is allowed: in a
    // dialog 100 wide, x 10 with width 90 ends at 100 and passes, while width 91 fails.
    if (control.x < 0 || control.y < 0 || right > tmpl.cx || bottom > tmpl.cy)
        return "the control lies outside the dialog's area";
    if (!Has(control.style, WS_CHILD) || Has(control.style, WS_POPUP))
        return "the style must hold WS_CHILD and not WS_POPUP";
    return CheckKindStyle(control);
}

} // namespace

TemplateProblem CheckDialogTemplate(const DialogTemplate& tmpl)
{
    // The dialog goes first, since the controls are measured against its size. The check stops at
    // the first problem, so one call reports one fault.
    std::string problem = CheckDialog(tmpl);
    if (!problem.empty())
        return {problem, -1};

    std::set<int> ids;
    int defaultButtons = 0;
    for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
        const ControlTemplate& control = tmpl.controls[i];
        // The message counts controls from 1 for the reader, while the returned index counts from
        // 0 for lookups.
        const std::string where = "control " + std::to_string(i + 1) + " (id " + std::to_string(control.id) + "): ";
        const int index = static_cast<int>(i);
        problem = CheckControl(tmpl, control);
        if (!problem.empty())
            return {where + problem, index};
        // insert reports false in second when the id is already there. The test for -1 comes
        // first, so any number of controls may share that id.
        if (control.id != -1 && !ids.insert(control.id).second)
            return {where + "duplicate id", index};
        // The counter is raised inside the condition, and only once the first two tests hold, so
        // other controls do not count. The first default button makes it 1 and passes; the second
        // makes it 2 and is reported.
        if (control.kind == ControlKind::PushButton && (control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
            ++defaultButtons > 1)
            return {where + "a second default push button", index};
    }
    return {};
}

std::string ValidateDialogTemplate(const DialogTemplate& tmpl)
{
    return CheckDialogTemplate(tmpl).text;
}
