/*
 * Keeps the items twice: as Shift-JIS bytes in m_items, which answer for text, count and prefix
 * search, and as converted strings in the Qt box, which draws them and holds the selection. An
 * index from one is used in the other, so AddString and ResetContent change both together and in
 * the same order.
 */
#include "controls/DialogComboBox.h"

#include "controls/ItemSearch.h"
#include "controls/SjisText.h"

#include <QAbstractItemView>

DialogComboBox::DialogComboBox(const ControlTemplate& tmpl, QWidget* parent)
    : QComboBox(parent), DialogControl(tmpl)
{
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus);
    // activated comes from the user only: the keyboard while closed, the
    // wheel, and picking an item in the list.
    connect(this, &QComboBox::activated, this, [this](int) { Notify(WM_COMMAND, CBN_SELCHANGE); });
}

std::string DialogComboBox::Text() const
{
    // The index is -1 with nothing selected. The upper bound matters while ResetContent runs:
    // m_items is empty by then, but Qt may still have its old index.
    const int index = currentIndex();
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return {};
    return m_items[static_cast<std::size_t>(index)];
}

void DialogComboBox::PlaceIn(const QRect& templateRect)
{
    // With a rectangle 100 high, a hint of 24 and a font height of 16, the closed box gets 24 and
    // the list (100 - 24) / 16 = 4 lines. A rectangle with no room left still gets a list of one
    // line.
    const int closedHeight = qMin(sizeHint().height(), templateRect.height());
    setGeometry(templateRect.x(), templateRect.y(), templateRect.width(), closedHeight);
    const int itemHeight = qMax(1, fontMetrics().height());
    setMaxVisibleItems(qMax(1, (templateRect.height() - closedHeight) / itemHeight));
}

LRESULT DialogComboBox::AddString(const char* text)
{
    const std::string item = text ? text : "";
    const int position = (Style() & CBS_SORT) ? SortedInsertPosition(m_items, item)
                                              : static_cast<int>(m_items.size());
    // Read before insertItem, which may move Qt's own index.
    const int selected = currentIndex();
    m_items.insert(m_items.begin() + position, item);
    insertItem(position, FromSjis(item));
    // Qt selects the first item put into an empty box; a list box of the
    // dialog keeps what it had selected, none included.
    const int keep = selected < 0 ? -1 : (position <= selected ? selected + 1 : selected);
    // With item 2 selected, an insert at 0 gives 3 and an insert at 5 leaves 2. setCurrentIndex
    // does not emit activated, so no CBN_SELCHANGE goes out.
    if (currentIndex() != keep)
        setCurrentIndex(keep);
    return position;
}

LRESULT DialogComboBox::SetCurSel(int index)
{
    // An index of -1 is the way to clear the selection; it returns CB_ERR although the clearing is
    // done.
    if (index < 0 || index >= static_cast<int>(m_items.size())) {
        setCurrentIndex(-1);
        return CB_ERR;
    }
    setCurrentIndex(index);
    return index;
}

void DialogComboBox::ResetContent()
{
    m_items.clear();
    clear();
}

LRESULT DialogComboBox::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CB_ADDSTRING:
        return AddString(reinterpret_cast<const char*>(lParam));
    case CB_RESETCONTENT:
        ResetContent();
        return 0;
    case CB_GETCOUNT:
        return static_cast<LRESULT>(m_items.size());
    case CB_GETCURSEL:
        return currentIndex() < 0 ? CB_ERR : currentIndex();
    case CB_SETCURSEL:
        // The cast brings a -1 passed as WPARAM back to -1.
        return SetCurSel(static_cast<int>(wParam));
    case CB_FINDSTRING: {
        const char* prefix = reinterpret_cast<const char*>(lParam);
        return FindItemByPrefix(m_items, static_cast<int>(wParam), prefix ? prefix : "");
    }
    default:
        return 0;
    }
}
