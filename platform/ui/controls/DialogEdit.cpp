#include "controls/DialogEdit.h"

#include "controls/SjisText.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

namespace {

// Refuses an edited text that holds a character without a Shift-JIS code,
// and, for a field without ES_AUTOHSCROLL, one that grows past the width.
// A text that is already too wide (set by program) may still shrink.
class EditTextValidator final : public QValidator {
public:
    explicit EditTextValidator(DialogEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& input, int&) const override
    {
        // Text given by program is taken as it is; Qt remembers whether the
        // text was valid, and would otherwise let the next keystroke in.
        if (m_edit->InProgramChange())
            return Acceptable;
        if (!IsSjisRepresentable(input))
            return Invalid;
        if (m_edit->LimitsToWidth() && !m_edit->Fits(input)
            && m_edit->fontMetrics().horizontalAdvance(input) > m_edit->fontMetrics().horizontalAdvance(m_edit->ShownText()))
            return Invalid;
        return Acceptable;
    }

private:
    DialogEdit* m_edit;
};

} // namespace

DialogEdit::DialogEdit(const ControlTemplate& tmpl, QWidget* parent)
    : QLineEdit(parent), DialogControl(tmpl)
{
    setFrame((tmpl.style & WS_BORDER) != 0);
    setReadOnly((tmpl.style & ES_READONLY) != 0);
    setFocusPolicy(Qt::StrongFocus);
    // A field of that time has no context menu and takes no drops; pasting
    // goes through the keyboard, where PasteWhatFits sees it.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setValidator(new EditTextValidator(this));
    SetTextByProgram(FromSjis(tmpl.text));
    m_shown = text();
    // While an edit is being validated, text() already holds the candidate;
    // the validator compares with the text shown before it.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) { m_shown = now; });
    connect(this, &QLineEdit::textEdited, this, [this] { Notify(WM_COMMAND, EN_CHANGE); });
}

std::string DialogEdit::Text() const
{
    return ToSjis(text());
}

void DialogEdit::SetText(const std::string& sjis)
{
    SetTextByProgram(FromSjis(sjis));
    Notify(WM_COMMAND, EN_CHANGE);
}

void DialogEdit::SetTextByProgram(const QString& newText)
{
    ++m_programChanges;
    setText(newText);
    --m_programChanges;
}

int DialogEdit::TextRoomWidth() const
{
    // The room that QLineEdit gives the text: the contents rectangle less
    // the text margins, its fixed inner margin of 2 pixels on each side and
    // the cursor at the end.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    const int cursor = style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
    return contents.width() - margins.left() - margins.right() - 2 * 2 - qMax(cursor, 1);
}

bool DialogEdit::Fits(const QString& candidate) const
{
    return fontMetrics().horizontalAdvance(candidate) <= TextRoomWidth();
}

void DialogEdit::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Paste && !isReadOnly()) {
        PasteWhatFits();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DialogEdit::PasteWhatFits()
{
    // Only the first line is pasted into a one-line field; characters that
    // Shift-JIS cannot hold are refused, and in a field without
    // ES_AUTOHSCROLL only as many characters as still fit are taken.
    QString pasted = QApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0);
    pasted.remove(QLatin1Char('\r'));
    if (!IsSjisRepresentable(pasted))
        return;
    const QString before = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? selectedText().size() : 0;
    int take = pasted.size();
    if (LimitsToWidth()) {
        while (take > 0 && !Fits(QString(before).replace(start, length, pasted.left(take))))
            --take;
        // Never split a surrogate pair.
        if (take > 0 && take < pasted.size() && pasted.at(take - 1).isHighSurrogate())
            --take;
    }
    if (take == 0 && length == 0)
        return;
    insert(pasted.left(take));
}

void DialogEdit::SetSelection(int start, int end)
{
    const int length = text().size();
    if (start < 0) {
        deselect();
        return;
    }
    if (end < 0 || end > length)
        end = length;
    start = qMin(start, length);
    if (end < start)
        std::swap(start, end);
    setSelection(start, end - start);
}

void DialogEdit::ReplaceSelection(const QString& replacement)
{
    // Text given by program is not cut and not validated: replace the
    // selection directly.
    QString updated = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? selectedText().size() : 0;
    updated.replace(start, length, replacement);
    SetTextByProgram(updated);
    setCursorPosition(start + replacement.size());
    Notify(WM_COMMAND, EN_CHANGE);
}

LRESULT DialogEdit::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case EM_SETSEL:
        SetSelection(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case EM_REPLACESEL: {
        const char* replacement = reinterpret_cast<const char*>(lParam);
        ReplaceSelection(FromSjis(replacement ? replacement : ""));
        return 0;
    }
    default:
        return 0;
    }
}
