// A one-line edit field of a dialog.
//
// It refuses typed or pasted characters that code page 932 cannot hold.
// Without ES_AUTOHSCROLL it takes no more typed or pasted text than fits its
// width; text set by program is never cut. Every change of its text, by the
// user or by program, sends EN_CHANGE before it returns; the text of the
// template sends nothing.
#pragma once

#include "controls/DialogControl.h"

#include <QLineEdit>

class DialogEdit final : public QLineEdit, public DialogControl {
public:
    DialogEdit(const ControlTemplate& tmpl, QWidget* parent);

    QWidget* Widget() override { return this; }
    std::string Text() const override;
    void SetText(const std::string& sjis) override;
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool TakesArrowKeys() const override { return true; }
    bool TakesCharacters() const override { return true; }

    // Whether the field stops taking text at its width.
    bool LimitsToWidth() const { return (Style() & ES_AUTOHSCROLL) == 0; }
    // The width in pixels that the text may take without scrolling.
    int TextRoomWidth() const;
    // Whether text would fit into the field without scrolling.
    bool Fits(const QString& text) const;
    // The text as it stood after the last accepted change.
    const QString& ShownText() const { return m_shown; }
    bool InProgramChange() const { return m_programChanges > 0; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PasteWhatFits();
    void SetSelection(int start, int end);
    void ReplaceSelection(const QString& text);

    void SetTextByProgram(const QString& text);

    QString m_shown;
    int m_programChanges = 0;
};
