/*
 * Keeps each line as Shift-JIS in m_items and as a Qt item at the same index; AddString and
 * ResetContent change the two together. User selections reach the dialog by two paths:
 * OnSelectionChanged reports changes made while the button is up, and mouseReleaseEvent reports a
 * click. m_buttonHeld silences the first path during a click, and m_programChanges silences it
 * while the program changes the list.
 */
#include "controls/DialogListBox.h"

#include "controls/ItemSearch.h"
#include "controls/SjisText.h"

#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Marks a change of the selection as made by program, so that it sends no
// notification.
class ProgramChange {
public:
    // A counter, unlike a flag, lets scopes nest: when an inner one ends, 2 drops to 1 and the
    // list stays silent.
    explicit ProgramChange(int& counter) : m_counter(counter) { ++m_counter; }
    // Runs on every way out of the scope, such as the early return in SetCurSel.
    ~ProgramChange() { --m_counter; }
    // A copy would lower the counter without having raised it.
    ProgramChange(const ProgramChange&) = delete;
    ProgramChange& operator=(const ProgramChange&) = delete;

private:
    int& m_counter;
};

} // namespace

DialogListBox::DialogListBox(const ControlTemplate& tmpl, QWidget* parent)
    : QListWidget(parent), DialogControl(tmpl)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::StrongFocus);
    setUniformItemSizes(true);
    setFrameShape((tmpl.style & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (tmpl.style & LBS_DISABLENOSCROLL) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { ShowScrollBarState(); });
        // The range may not change before lines are added, so an empty box needs its first state
        // set here.
        ShowScrollBarState();
    } else {
        setVerticalScrollBarPolicy((tmpl.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
}

void DialogListBox::ShowScrollBarState()
{
    // A disabled bar draws grey arrows and takes no clicks.
    QScrollBar* bar = verticalScrollBar();
    // When all lines fit, the range is 0 to 0 and the bar is disabled.
    bar->setEnabled(bar->maximum() > bar->minimum());
}

void DialogListBox::OnSelectionChanged()
{
    // While the button is held the selection follows the mouse; the click
    // notifies once, when the button is released.
    if (m_programChanges == 0 && !m_buttonHeld && (Style() & LBS_NOTIFY))
        Notify(WM_COMMAND, LBN_SELCHANGE);
}

void DialogListBox::PressLine(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_buttonHeld = true;
        // itemAt returns null for the empty area below the last line, so a click there does not
        // notify on release.
        m_pressedOnLine = itemAt(event->position().toPoint()) != nullptr;
    }
}

void DialogListBox::mousePressEvent(QMouseEvent* event)
{
    // Must come before the base handler, which can change the selection and so call
    // OnSelectionChanged; without m_buttonHeld set by then, one click would notify twice.
    PressLine(event);
    QListWidget::mousePressEvent(event);
}

void DialogListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second click of a double click is a click too.
    PressLine(event);
    QListWidget::mouseDoubleClickEvent(event);
}

void DialogListBox::focusOutEvent(QFocusEvent* event)
{
    // A release that goes to another window (a message box that opened
    // meanwhile) never reaches the list; the held click is given up.
    m_buttonHeld = false;
    m_pressedOnLine = false;
    QListWidget::focusOutEvent(event);
}

void DialogListBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler runs while m_buttonHeld is still set, so a selection change it makes is not
    // reported separately.
    QListWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_buttonHeld)
        return;
    // Only the place of the press counts; where the button is released is not checked. The flags
    // are cleared before Notify, so that the dialog's code, which may handle further events, finds
    // the click finished.
    const bool clickedLine = m_pressedOnLine;
    m_buttonHeld = false;
    m_pressedOnLine = false;
    if (clickedLine && (Style() & LBS_NOTIFY))
        Notify(WM_COMMAND, LBN_SELCHANGE);
}

int DialogListBox::SelectedIndex() const
{
    // The selection is asked rather than currentRow(), because in Qt a row can be current without
    // being selected.
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

LRESULT DialogListBox::AddString(const char* text)
{
    // Covers the whole insertion, so that a selection change Qt makes on the way sends nothing.
    ProgramChange change(m_programChanges);
    const std::string line = text ? text : "";
    const int position = (Style() & LBS_SORT) ? SortedInsertPosition(m_items, line)
                                              : static_cast<int>(m_items.size());
    m_items.insert(m_items.begin() + position, line);
    insertItem(position, FromSjis(line));
    return position;
}

LRESULT DialogListBox::SetCurSel(int index)
{
    ProgramChange change(m_programChanges);
    // Also the way to clear the selection, with -1: no line stays selected or current, and the
    // result is LB_ERR.
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return LB_ERR;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(index));
    return index;
}

void DialogListBox::ResetContent()
{
    // clear() drops the selection along with the lines; the guard keeps that from going out as
    // LBN_SELCHANGE.
    ProgramChange change(m_programChanges);
    m_items.clear();
    clear();
}

LRESULT DialogListBox::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LB_ADDSTRING:
        return AddString(reinterpret_cast<const char*>(lParam));
    case LB_RESETCONTENT:
        ResetContent();
        return 0;
    case LB_GETCOUNT:
        return count();
    case LB_GETCURSEL: {
        const int selected = SelectedIndex();
        return selected < 0 ? LB_ERR : selected;
    }
    case LB_SETCURSEL:
        return SetCurSel(static_cast<int>(wParam));
    case LB_FINDSTRING: {
        const char* prefix = reinterpret_cast<const char*>(lParam);
        return FindItemByPrefix(m_items, static_cast<int>(wParam), prefix ? prefix : "");
    }
    default:
        return 0;
    }
}
