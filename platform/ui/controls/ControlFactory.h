// Makes the widget of a template's control, placed in its dialog.
#pragma once

#include "templates/DialogTemplate.h"

#include <QRect>

class DialogControl;
class QWidget;

// Creates the control as a child of parent, at rect (pixels, the template's
// rectangle converted), shown when the template has WS_VISIBLE and enabled
// unless it has WS_DISABLED. The parent owns the widget. Every kind of
// control has a widget, so the result is never null.
DialogControl* CreateDialogControl(const ControlTemplate& tmpl, QWidget* parent, const QRect& rect);
