#include "controls/DialogRadioButton.h"

#include "controls/SjisText.h"

DialogRadioButton::DialogRadioButton(const ControlTemplate& tmpl, QWidget* parent)
    : QRadioButton(parent), DialogControl(tmpl)
{
    // Groups follow WS_GROUP of the template, not Qt's parent widget, and
    // CheckRadioButton may leave a whole group unchecked.
    setAutoExclusive(false);
    setFocusPolicy(Qt::StrongFocus);
    SetText(tmpl.text);
    connect(this, &QRadioButton::clicked, this, [this] { Notify(WM_COMMAND, BN_CLICKED); });
}

void DialogRadioButton::SetText(const std::string& sjis)
{
    m_text = sjis;
    setText(FromSjis(sjis));
    setShortcut(QKeySequence());
}

LRESULT DialogRadioButton::Message(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case BM_GETCHECK:
        return isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        setChecked(wParam != BST_UNCHECKED);
        return 0;
    default:
        return 0;
    }
}
