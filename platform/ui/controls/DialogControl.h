// What the dialog host needs of every control widget, whatever its kind:
// its text in Shift-JIS, its messages, how it takes the keyboard, and a way
// to tell its dialog about notifications.
#pragma once

#include "templates/DialogTemplate.h"
#include "controls/WinMessages.h"

#include <functional>
#include <string>

class QWidget;

// Called by a control for a notification: message is WM_COMMAND with the
// notification code, or WM_VSCROLL with the scroll code.
using ControlNotifier = std::function<void(UINT message, UINT code)>;

class DialogControl {
public:
    explicit DialogControl(const ControlTemplate& tmpl) : m_template(tmpl) {}
    virtual ~DialogControl() = default;
    DialogControl(const DialogControl&) = delete;
    DialogControl& operator=(const DialogControl&) = delete;

    virtual QWidget* Widget() = 0;

    // The control's text as GetDlgItemText gives it, in Shift-JIS.
    virtual std::string Text() const = 0;
    // Sets the text as SetDlgItemText does; an edit sends EN_CHANGE.
    virtual void SetText(const std::string& sjis) = 0;
    // Control messages (CB_xxx, LB_xxx, EM_xxx, BM_xxx); 0 for unknown ones.
    virtual LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);

    // Whether the control takes the keyboard focus at all.
    virtual bool TakesFocus() const { return true; }
    // Whether the arrow keys belong to the control itself.
    virtual bool TakesArrowKeys() const { return false; }
    // Whether typed characters belong to the control; while such a control
    // has the focus, a letter without Alt is no mnemonic.
    virtual bool TakesCharacters() const { return false; }

    const ControlTemplate& Template() const { return m_template; }
    ControlKind Kind() const { return m_template.kind; }
    int Id() const { return m_template.id; }
    DWORD Style() const { return m_template.style; }

    // The dialog sets the notifier after creating the control, and clears it
    // when its window goes, so that a dying widget reports nothing.
    void SetNotifier(ControlNotifier notifier) { m_notifier = std::move(notifier); }

protected:
    void Notify(UINT message, UINT code) const
    {
        if (m_notifier)
            m_notifier(message, code);
    }

private:
    ControlTemplate m_template;
    ControlNotifier m_notifier;
};
