/*
 * Gives a dialog its keyboard behaviour: Enter, Escape, Tab, arrow keys and mnemonics. HandleKey
 * finds the focused control's index and passes it to the method for the key, which moves the
 * focus, clicks a button or sends a command id through m_command. The order of m_controls decides
 * where Tab, arrows and mnemonics go next. FocusChanged keeps the default border on the button
 * that Enter would click. An index of -1 stands for no control throughout.
 */
#include "host/DialogKeyboard.h"

#include "controls/DialogControl.h"
#include "host/DialogGroup.h"
#include "host/Mnemonic.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

bool IsPushButton(const DialogControl* control)
{
    return control->Kind() == ControlKind::PushButton;
}

bool IsButton(const DialogControl* control)
{
    return control->Kind() == ControlKind::PushButton || control->Kind() == ControlKind::AutoRadioButton;
}

// The mnemonic character a key stands for: letters and digits, or 0.
char KeyCharacter(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<char>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<char>('0' + (key - Qt::Key_0));
    return 0;
}

} // namespace

void FocusByKeyboard(QWidget* widget)
{
    widget->setFocus(Qt::TabFocusReason);
    // Selects explicitly, because setFocus does nothing on an edit that already has the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
}

DialogKeyboard::DialogKeyboard(QWidget* window, const std::vector<DialogControl*>& controls,
                               std::function<void(int id)> command)
    : m_window(window), m_controls(controls), m_command(std::move(command))
{
}

int DialogKeyboard::IndexOf(const QWidget* widget) const
{
    if (!widget)
        return -1;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const QWidget* own = m_controls[i]->Widget();
        // The focus may lie on an inner widget, such as the line edit of an editable combo box; it
        // counts as the control around it.
        if (own == widget || own->isAncestorOf(widget))
            return static_cast<int>(i);
    }
    return -1;
}

bool DialogKeyboard::Usable(int index) const
{
    const QWidget* widget = m_controls[static_cast<std::size_t>(index)]->Widget();
    // Visibility is taken relative to the dialog, so controls count as usable even before the
    // dialog itself is shown.
    return widget->isEnabled() && widget->isVisibleTo(m_window);
}

bool DialogKeyboard::IsTabStop(int index) const
{
    const DialogControl* control = m_controls[static_cast<std::size_t>(index)];
    return (control->Style() & WS_TABSTOP) && control->TakesFocus() && Usable(index);
}

int DialogKeyboard::NextTabStop(int index, bool backwards) const
{
    const int count = static_cast<int>(m_controls.size());
    // Going back is a step of count - 1 modulo count, which avoids negative numbers.
    const int step = backwards ? count - 1 : 1;
    // Without a start, the search begins one step outside the list: with 5 controls, forwards from
    // 4 reaches 0 first, backwards from 0 reaches 4. The last try is the start itself, so a lone
    // tab stop finds itself again.
    int candidate = index >= 0 ? index : (backwards ? 0 : count - 1);
    for (int tries = 0; tries < count; ++tries) {
        candidate = (candidate + step) % count;
        if (IsTabStop(candidate))
            return candidate;
    }
    return -1;
}

void DialogKeyboard::FocusByKeyboard(int index)
{
    ::FocusByKeyboard(m_controls[static_cast<std::size_t>(index)]->Widget());
}

void DialogKeyboard::Click(int index)
{
    if (auto* button = qobject_cast<QAbstractButton*>(m_controls[static_cast<std::size_t>(index)]->Widget()))
        button->click();
}

bool DialogKeyboard::FocusFirstTabStop()
{
    const int first = NextTabStop(-1, false);
    if (first < 0)
        return false;
    FocusByKeyboard(first);
    return true;
}

// Gives true when the key has been dealt with, and false when it is left to the caller.
bool DialogKeyboard::HandleKey(const QKeyEvent& event, QWidget* focus)
{
    const int focused = IndexOf(focus);
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool alt = modifiers & Qt::AltModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const DialogControl* control = focused >= 0 ? m_controls[static_cast<std::size_t>(focused)] : nullptr;

    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return !alt && !ctrl && Enter(focused);
    case Qt::Key_Escape:
        if (alt || ctrl)
            return false;
        m_command(IDCANCEL);
        return true;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab, so either form goes backwards.
    case Qt::Key_Backtab:
        if (alt || ctrl)
            return false;
        return Tab(focused, shift || event.key() == Qt::Key_Backtab);
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (alt || ctrl || !control || control->TakesArrowKeys())
            return false;
        return Arrow(focused, event.key() == Qt::Key_Left || event.key() == Qt::Key_Up);
    default:
        break;
    }

    const char key = KeyCharacter(event);
    if (key == 0 || ctrl)
        return false;
    // Alt+letter always looks for a mnemonic; a bare letter only while the
    // focus is on a control that takes no typed characters.
    if (!alt && control && control->TakesCharacters())
        return false;
    // An Alt combination counts as handled even when no mnemonic matches.
    return Mnemonic(focused, key) || alt;
}

// Goes by the style from the template, not by Qt's default flag, which ShowDefaultBorder moves
// about with the focus.
int DialogKeyboard::DefaultButton() const
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const DialogControl* control = m_controls[i];
        if (IsPushButton(control) && (control->Style() & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return static_cast<int>(i);
    }
    // Without a default push button, button 1 (IDOK) stands in for it.
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (IsPushButton(m_controls[i]) && m_controls[i]->Id() == IDOK)
            return static_cast<int>(i);
    }
    return -1;
}

bool DialogKeyboard::Enter(int focused)
{
    // A focused push button takes Enter ahead of the default button.
    if (focused >= 0 && IsPushButton(m_controls[static_cast<std::size_t>(focused)])) {
        Click(focused);
        return true;
    }
    const int button = DefaultButton();
    if (button < 0) {
        // With no button to click, the command is sent directly.
        m_command(IDOK);
        return true;
    }
    // A disabled (or hidden) default button is never clicked, and Enter then
    // does nothing at all.
    if (Usable(button))
        Click(button);
    return true;
}

bool DialogKeyboard::Tab(int focused, bool backwards)
{
    if (const int next = NextTabStop(focused, backwards); next >= 0)
        FocusByKeyboard(next);
    return true;
}

// Moves within the group and wraps at its ends. WS_TABSTOP is not asked for, so arrows also reach
// radio buttons that Tab skips.
bool DialogKeyboard::Arrow(int focused, bool backwards)
{
    const ControlRange group = GroupOf(m_controls, static_cast<std::size_t>(focused));
    const int first = static_cast<int>(group.first);
    const int size = static_cast<int>(group.end - group.first);
    int index = focused;
    for (int tries = 0; tries < size; ++tries) {
        // Counts relative to the group's start: in a group of 3 beginning at 3, going back from 3
        // gives 3 + (0 + 2) % 3 = 5.
        index = first + ((index - first) + (backwards ? size - 1 : 1)) % size;
        DialogControl* control = m_controls[static_cast<std::size_t>(index)];
        if (index == focused || !control->TakesFocus() || !Usable(index))
            continue;
        FocusByKeyboard(index);
        // Landing on an unchecked auto radio button checks it.
        auto* button = qobject_cast<QAbstractButton*>(control->Widget());
        if (control->Kind() == ControlKind::AutoRadioButton && button && !button->isChecked())
            Click(index);
        break;
    }
    return true;
}

bool DialogKeyboard::Mnemonic(int focused, char key)
{
    const int count = static_cast<int>(m_controls.size());
    for (int step = 1; step <= count; ++step) {
        // Starts after the focused control and ends on it, so controls that share a letter take
        // turns. With 5 controls and the focus on 2, the order is 3, 4, 0, 1, 2; without focus it
        // begins at 0.
        const int index = ((focused < 0 ? -1 : focused) + step + count) % count;
        const DialogControl* control = m_controls[static_cast<std::size_t>(index)];
        const bool labelled = IsButton(control) || control->Kind() == ControlKind::StaticText
                              || control->Kind() == ControlKind::GroupBox;
        // The comparison is exact and key is an upper-case letter or a digit, so MnemonicOf has to
        // give upper case too.
        if (!labelled || !Usable(index) || MnemonicOf(control->Text()) != key)
            continue;
        if (control->Kind() == ControlKind::PushButton) {
            // A push button is clicked without being given the focus, unlike a radio button.
            Click(index);
        } else if (control->Kind() == ControlKind::AutoRadioButton) {
            FocusByKeyboard(index);
            Click(index);
        } else {
            // A label passes the focus on to the next tab stop after it.
            if (const int next = NextTabStop(index, false); next >= 0)
                FocusByKeyboard(next);
        }
        return true;
    }
    return false;
}

// Moves the default border to a focused push button, since Enter clicks that one, and back to the
// default button when the focus is elsewhere.
void DialogKeyboard::FocusChanged(QWidget* focus)
{
    const int focused = IndexOf(focus);
    if (focused >= 0 && IsPushButton(m_controls[static_cast<std::size_t>(focused)]))
        ShowDefaultBorder(focused);
    else
        ShowDefaultBorder(DefaultButton());
}

void DialogKeyboard::ShowDefaultBorder(int index)
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        // The flag is cleared on the other push buttons in the same pass; an index of -1 matches
        // none and clears it everywhere.
        if (auto* button = qobject_cast<QPushButton*>(m_controls[i]->Widget()))
            button->setDefault(static_cast<int>(i) == index);
    }
}
