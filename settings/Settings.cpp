/*
 * Owns the phone book as a singly linked list and tracks the current entry by position. m_lplpLink
 * points at the null link that ends the list: the head when it is empty, else the last entry's
 * lpNext, so appending needs no walk. Code that adds or removes entries must keep it so. The
 * current index counts from zero, and a negative one means no entry.
 */
#include "Settings.h"

#include "MessageBox.h"
#include "settings_texts.h"

#include <cstring>
#include <new>

namespace {

PHONEENTRY* AllocateEntry()
{
    return new (std::nothrow) PHONEENTRY;
}

CSettings::EntryAllocator g_allocateEntry = AllocateEntry;

} // namespace

CSettings::EntryAllocator CSettings::SetEntryAllocator(EntryAllocator allocator)
{
    EntryAllocator previous = g_allocateEntry;
    // Null restores the built-in allocator. Entries are released with delete, so a replacement has
    // to allocate them with new.
    g_allocateEntry = allocator ? allocator : AllocateEntry;
    return previous;
}

CSettings::CSettings()
    : m_lpFirstEntry(nullptr)
    , m_lplpLink(&m_lpFirstEntry)
    , m_nCurrent(-1)
{
    std::memset(m_szIniPath, 0, sizeof m_szIniPath);
    std::memset(&m_sendInfo, 0, sizeof m_sendInfo);
    std::memset(&m_modemInfo, 0, sizeof m_modemInfo);
}

CSettings::~CSettings()
{
    FreeEntries();
}

PHONEENTRY* CSettings::NewEntry()
{
    PHONEENTRY* lpEntry = g_allocateEntry();
    if (lpEntry == nullptr) {
        ShowSystemMessage(settings_texts::MSG_NO_MEMORY);
        return nullptr;
    }
    std::memset(lpEntry, 0, sizeof *lpEntry);
    *m_lplpLink = lpEntry;
    m_lplpLink = &lpEntry->lpNext;
    return lpEntry;
}

BOOL CSettings::FreeEntries()
{
    PHONEENTRY* lpEntry = m_lpFirstEntry;
    while (lpEntry != nullptr) {
        PHONEENTRY* lpNext = lpEntry->lpNext;
        delete lpEntry;
        lpEntry = lpNext;
    }
    m_lpFirstEntry = nullptr;
    // Without this reset the next NewEntry would write through a link inside a deleted entry.
    m_lplpLink = &m_lpFirstEntry;
    return TRUE;
}

PHONEENTRY* CSettings::GetCurrentEntry()
{
    if (m_nCurrent < 0)
        return nullptr;
    PHONEENTRY* lpEntry = m_lpFirstEntry;
    // An index past the end gives null: with two entries, index 2 steps twice and lands on the
    // closing null.
    for (int nStep = 0; m_nCurrent > nStep; ++nStep) {
        if (lpEntry == nullptr)
            return nullptr;
        lpEntry = lpEntry->lpNext;
    }
    return lpEntry;
}

void CSettings::DeleteCurrentEntry()
{
    PHONEENTRY* lpEntry = GetCurrentEntry();
    if (lpEntry == nullptr)
        return;

    PHONEENTRY** lplpPrev = &m_lpFirstEntry;
    while (*lplpPrev != lpEntry)
        lplpPrev = &(*lplpPrev)->lpNext;
    *lplpPrev = lpEntry->lpNext;
    // When the last entry goes, the link that now ends the list is the one
    // that pointed at it.
    if (m_lplpLink == &lpEntry->lpNext)
        m_lplpLink = lplpPrev;

    delete lpEntry;
    // The entry before the deleted one becomes current: 3 becomes 2, and 0 becomes -1, no entry.
    m_nCurrent = static_cast<std::int16_t>(m_nCurrent - 1);
}
