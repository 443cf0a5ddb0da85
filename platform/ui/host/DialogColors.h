// The colours of every dialog and message box, as the application sets them
// once at start.
//
// The dialog face, static texts, check boxes and radio buttons take the
// background and text colours. Edit fields, lists and combo boxes keep the
// system's white field with black text, and push buttons keep the system's
// button face, so that typed text stays readable on any dialog colour.
#pragma once

#include <QColor>

class QWidget;

// Sets the colours of all dialogs shown from now on.
void SetDialogColors(QColor background, QColor text);

// The colours set last; until SetDialogColors is called, the application
// palette's window and window-text colours.
QColor DialogBackgroundColor();
QColor DialogTextColor();

// Gives a top-level window (a dialog or a message box) and its children the
// dialog colours.
void ApplyDialogColors(QWidget* topLevel);
