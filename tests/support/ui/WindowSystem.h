// Test support: input that arrives through the window system, as a user's
// does, rather than events sent to a widget directly.
//
// Each helper hands the event to the top-level window's QWindow, so it takes
// the route of a real key press, close box or activation: Qt decides which
// widget receives it, and a disabled window gets the event as it would get
// it from the user.
#pragma once

#include <Qt>

class QPoint;
class QString;
class QWidget;

// The key code that a keyboard gives with the character ch: its own for a
// Latin letter, a digit and the space, none for the others, which an
// input method delivers as text.
Qt::Key KeyForCharacter(char32_t ch);

// Presses and releases key on the window of widget, as the keyboard
// delivers it: it reaches whatever has the focus in that window, or the
// window itself when nothing has.
void KeyAsUser(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types text into the window of widget, one key event a character carrying
// that character's text, so that characters outside Latin-1 are typed too.
void TypeAsUser(QWidget* widget, const QString& text);

// Asks the window system to close the window of widget, as the frame's
// close box or the system menu's close command does.
void CloseAsUser(QWidget* widget);

// Asks the window system to activate the window of widget, as a click on
// its frame or its task bar entry does, and lets the request be handled.
// The window that ends up active is the one the program lets be active.
void ActivateAsUser(QWidget* widget);

// Presses or releases the left button at pos in widget's coordinates,
// through the window of widget.
void PressAsUser(QWidget* widget, const QPoint& pos);
void ReleaseAsUser(QWidget* widget, const QPoint& pos);
