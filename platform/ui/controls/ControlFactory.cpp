/*
 * Turns one template entry into a live widget in two steps: MakeWidget picks the class from the
 * entry's kind, then CreateDialogControl gives it its rectangle and takes its enabled and visible
 * states from the style bits. No notifier is set here, so whatever a control reports while it is
 * built and placed goes nowhere.
 */
#include "controls/ControlFactory.h"

#include "controls/DialogComboBox.h"
#include "controls/DialogEdit.h"
#include "controls/DialogIcon.h"
#include "controls/DialogListBox.h"
#include "controls/DialogPushButton.h"
#include "controls/DialogRadioButton.h"
#include "controls/DialogScrollBar.h"
#include "controls/DialogStatic.h"

namespace {

DialogControl* MakeWidget(const ControlTemplate& tmpl, QWidget* parent)
{
    switch (tmpl.kind) {
    case ControlKind::PushButton:
        return new DialogPushButton(tmpl, parent);
    case ControlKind::AutoRadioButton:
        return new DialogRadioButton(tmpl, parent);
    case ControlKind::Icon:
        return new DialogIcon(tmpl, parent);
    case ControlKind::Edit:
        return new DialogEdit(tmpl, parent);
    case ControlKind::ComboBox:
        return new DialogComboBox(tmpl, parent);
    case ControlKind::ListBox:
        return new DialogListBox(tmpl, parent);
    case ControlKind::ScrollBar:
        return new DialogScrollBar(tmpl, parent);
    // These kinds leave the switch for the return below, which also catches a value outside the
    // enumerators.
    case ControlKind::GroupBox:
    case ControlKind::StaticText:
        break;
    }
    // Static texts and group boxes.
    return new DialogStatic(tmpl, parent);
}

} // namespace

DialogControl* CreateDialogControl(const ControlTemplate& tmpl, QWidget* parent, const QRect& rect)
{
    DialogControl* control = MakeWidget(tmpl, parent);
    QWidget* widget = control->Widget();
    // A combo box's rectangle also covers its dropped list, so PlaceIn has to divide it.
    if (auto* combo = dynamic_cast<DialogComboBox*>(control))
        combo->PlaceIn(rect);
    else
        widget->setGeometry(rect);
    widget->setEnabled((tmpl.style & WS_DISABLED) == 0);
    // Needed even for a visible control: Qt keeps a child hidden when it is added to a parent
    // already shown.
    widget->setVisible((tmpl.style & WS_VISIBLE) != 0);
    return control;
}
