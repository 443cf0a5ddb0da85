// The file operations of the settings record: where the settings file is,
// loading the whole file into the record, saving it back, and the send
// window's position.
#include "Settings.h"

#include "Carrier.h"
#include "MessageBox.h"
#include "Profile.h"
#include "SettingsChoice.h"
#include "Sjis.h"
#include "settings_texts.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace settings_texts;

// A number key whose read gives this counts as missing.
constexpr std::int16_t kMissingNumber = 32767;

// The settings file that Load and Save open; nullptr, after telling the
// user why, when it has no path.
LPCSTR IniPathOrReport(CSettings& settings)
{
    LPCSTR lpFile = settings.GetIniPath();
    if (*lpFile != '\0')
        return lpFile;
    std::string path;
    const IniPathProblem problem = FindSettingsBesideProgram(path);
    ShowSystemMessage(problem == IniPathProblem::Unknown ? MSG_INI_PATH_UNKNOWN : MSG_INI_PATH_TOO_LONG);
    return nullptr;
}

// Reads a text key into buffer; false when it is missing, that is when the
// read gives exactly the default "ERROR".
bool ReadText(LPCSTR lpSection, LPCSTR lpKey, char* buffer, int size, LPCSTR lpFile)
{
    // The length copied settles almost every read without comparing texts.
    int length = GetPrivateProfileString(lpSection, lpKey, VALUE_MISSING, buffer, size, lpFile);
    return length != static_cast<int>(sizeof VALUE_MISSING - 1) || lstrcmp(buffer, VALUE_MISSING) != 0;
}

// Reads a number key as a 16-bit number; false when it is missing, that is
// when the read gives the default 32767.
bool ReadNumber(LPCSTR lpSection, LPCSTR lpKey, std::int16_t* value, LPCSTR lpFile)
{
    *value = static_cast<std::int16_t>(GetPrivateProfileInt(lpSection, lpKey, kMissingNumber, lpFile));
    return *value != kMissingNumber;
}

BOOL WriteNumber(LPCSTR lpSection, LPCSTR lpKey, const char* format, int value, LPCSTR lpFile)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return WritePrivateProfileString(lpSection, lpKey, text, lpFile);
}

// The key of entry n: the prefix followed by the number as "%02d" writes
// it. Made with to_chars, as a load and a save make three keys an entry and
// snprintf would take a quarter of their time.
struct EntryKey {
    EntryKey(LPCSTR prefix, unsigned n)
    {
        std::size_t length = std::strlen(prefix);
        std::memcpy(text, prefix, length);
        if (n < 10)
            text[length++] = '0';
        *std::to_chars(text + length, text + sizeof text - 1, n).ptr = '\0';
    }
    char text[64];
};

// Reads entry number n; false when the entry is bad: a key missing or a
// carrier other than the two names.
bool LoadEntry(PHONEENTRY* lpEntry, unsigned n, LPCSTR lpFile)
{
    if (!ReadText(SECTION_PHONE_BOOK, EntryKey(KEY_NAME_PREFIX, n).text, lpEntry->szName,
                  sizeof lpEntry->szName, lpFile))
        return false;
    if (!ReadText(SECTION_PHONE_BOOK, EntryKey(KEY_NUMBER_PREFIX, n).text, lpEntry->szNumber,
                  sizeof lpEntry->szNumber, lpFile))
        return false;
    char carrier[128];
    if (!ReadText(SECTION_PHONE_BOOK, EntryKey(KEY_CARRIER_PREFIX, n).text, carrier, sizeof carrier, lpFile))
        return false;
    if (lstrcmp(carrier, VALUE_DOCOMO) == 0)
        lpEntry->nCarrier = CARRIER_DOCOMO;
    else if (lstrcmp(carrier, VALUE_TOKYO) == 0)
        lpEntry->nCarrier = CARRIER_TOKYO;
    else
        return false;
    return true;
}

} // namespace

LPCSTR CSettings::GetIniPath()
{
    if (m_szIniPath[0] != '\0')
        return m_szIniPath;
    // A path that does not fit is never cut: the path stays empty and Load
    // reports why.
    std::string path;
    if (FindSettingsBesideProgram(path) == IniPathProblem::None && path.size() < sizeof m_szIniPath)
        std::memcpy(m_szIniPath, path.c_str(), path.size() + 1);
    return m_szIniPath;
}

BOOL CSettings::Load()
{
    LPCSTR lpFile = IniPathOrReport(*this);
    if (lpFile == nullptr)
        return FALSE;
    // One read of the file serves every key of the record. A file that
    // memory cannot hold is said so, not taken for a file without keys.
    ProfileBatch batch(lpFile);
    if (batch.OutOfMemory()) {
        ShowSystemMessage(MSG_NO_MEMORY);
        return FALSE;
    }
    if (!LoadModemInfo())
        return FALSE;
    if (!LoadSendInfo())
        return FALSE;
    return LoadPhoneBook();
}

BOOL CSettings::LoadModemInfo()
{
    LPCSTR lpFile = GetIniPath();
    MODEMINFO& info = m_modemInfo;
    if (!ReadText(SECTION_MODEM, KEY_INIT_COMMAND, info.szInitCommand, sizeof info.szInitCommand, lpFile)
        || !ReadText(SECTION_MODEM, KEY_PORT, info.szPort, sizeof info.szPort, lpFile)
        || !ReadText(SECTION_MODEM, KEY_LINE_TYPE, info.szLineType, sizeof info.szLineType, lpFile)) {
        ShowSystemMessage(MSG_BAD_MODEM_INFO);
        return FALSE;
    }
    return TRUE;
}

BOOL CSettings::LoadSendInfo()
{
    LPCSTR lpFile = GetIniPath();
    SENDINFO& info = m_sendInfo;
    if (!ReadText(SECTION_SEND, KEY_DOCOMO_END_CODE, info.szDocomoEndCode, sizeof info.szDocomoEndCode, lpFile)
        || !ReadNumber(SECTION_SEND, KEY_DOCOMO_WAIT, &info.nDocomoWait, lpFile)
        || !ReadText(SECTION_SEND, KEY_TOKYO_END_CODE, info.szTokyoEndCode, sizeof info.szTokyoEndCode, lpFile)
        || !ReadNumber(SECTION_SEND, KEY_TOKYO_WAIT, &info.nTokyoWait, lpFile)) {
        ShowSystemMessage(MSG_BAD_SEND_INFO);
        return FALSE;
    }
    return TRUE;
}

BOOL CSettings::LoadPhoneBook()
{
    LPCSTR lpFile = GetIniPath();
    std::int16_t nCount;
    if (!ReadNumber(SECTION_PHONE_BOOK, KEY_ENTRY_COUNT, &nCount, lpFile))
        return TRUE;
    // The count is unsigned 16-bit; the loop counter is wider, so that a
    // count of 65535 still ends the loop.
    unsigned count = static_cast<std::uint16_t>(nCount);
    for (unsigned n = 1; n <= count; ++n) {
        PHONEENTRY* lpEntry = NewEntry();
        if (lpEntry == nullptr)
            return FALSE;
        if (!LoadEntry(lpEntry, n, lpFile)) {
            ShowSystemMessage(MSG_BAD_PHONE_BOOK);
            FreeEntries();
            return FALSE;
        }
    }
    std::int16_t nLastCalled;
    if (ReadNumber(SECTION_PHONE_BOOK, KEY_LAST_CALLED, &nLastCalled, lpFile))
        m_nCurrent = static_cast<std::int16_t>(nLastCalled - 1);
    else
        m_nCurrent = -1;
    return TRUE;
}

BOOL CSettings::Save()
{
    LPCSTR lpFile = IniPathOrReport(*this);
    if (lpFile == nullptr)
        return FALSE;
    // The whole record goes to the file in one write. When that write
    // fails the file keeps its old contents, and the user is told that the
    // changes are not saved instead of finding them gone at the next start.
    ProfileBatch batch(lpFile);
    if (SaveModemInfo() && SaveSendInfo())
        SavePhoneBook();
    if (!batch.Commit()) {
        ShowSystemMessage(batch.OutOfMemory() ? MSG_NO_MEMORY : MSG_SAVE_FAILED);
        return FALSE;
    }
    return TRUE;
}

BOOL CSettings::SaveModemInfo()
{
    LPCSTR lpFile = GetIniPath();
    WritePrivateProfileString(SECTION_MODEM, KEY_INIT_COMMAND, m_modemInfo.szInitCommand, lpFile);
    WritePrivateProfileString(SECTION_MODEM, KEY_PORT, m_modemInfo.szPort, lpFile);
    WritePrivateProfileString(SECTION_MODEM, KEY_LINE_TYPE, m_modemInfo.szLineType, lpFile);
    return TRUE;
}

BOOL CSettings::SaveSendInfo()
{
    LPCSTR lpFile = GetIniPath();
    WritePrivateProfileString(SECTION_SEND, KEY_DOCOMO_END_CODE, m_sendInfo.szDocomoEndCode, lpFile);
    WritePrivateProfileString(SECTION_SEND, KEY_TOKYO_END_CODE, m_sendInfo.szTokyoEndCode, lpFile);
    WriteNumber(SECTION_SEND, KEY_DOCOMO_WAIT, "%02d", m_sendInfo.nDocomoWait, lpFile);
    WriteNumber(SECTION_SEND, KEY_TOKYO_WAIT, "%02d", m_sendInfo.nTokyoWait, lpFile);
    return TRUE;
}

BOOL CSettings::SavePhoneBook()
{
    LPCSTR lpFile = GetIniPath();
    unsigned count = 0;
    for (PHONEENTRY* lpEntry = m_lpFirstEntry; lpEntry != nullptr; lpEntry = lpEntry->lpNext)
        ++count;
    WriteNumber(SECTION_PHONE_BOOK, KEY_ENTRY_COUNT, "%02d", static_cast<int>(count), lpFile);
    WriteNumber(SECTION_PHONE_BOOK, KEY_LAST_CALLED, "%02d", static_cast<std::int16_t>(m_nCurrent + 1), lpFile);

    unsigned n = 1;
    for (PHONEENTRY* lpEntry = m_lpFirstEntry; lpEntry != nullptr; lpEntry = lpEntry->lpNext, ++n) {
        WritePrivateProfileString(SECTION_PHONE_BOOK, EntryKey(KEY_NAME_PREFIX, n).text, lpEntry->szName, lpFile);
        WritePrivateProfileString(SECTION_PHONE_BOOK, EntryKey(KEY_NUMBER_PREFIX, n).text, lpEntry->szNumber,
                                  lpFile);
        WritePrivateProfileString(SECTION_PHONE_BOOK, EntryKey(KEY_CARRIER_PREFIX, n).text,
                                  EntryCarrier(*lpEntry) == CARRIER_TOKYO ? VALUE_TOKYO : VALUE_DOCOMO, lpFile);
    }
    // Keys of entries that no longer exist go, up to number 99.
    for (unsigned k = count + 1; k < 100; ++k) {
        WritePrivateProfileString(SECTION_PHONE_BOOK, EntryKey(KEY_NAME_PREFIX, k).text, nullptr, lpFile);
        WritePrivateProfileString(SECTION_PHONE_BOOK, EntryKey(KEY_NUMBER_PREFIX, k).text, nullptr, lpFile);
        WritePrivateProfileString(SECTION_PHONE_BOOK, EntryKey(KEY_CARRIER_PREFIX, k).text, nullptr, lpFile);
    }
    return TRUE;
}

std::int16_t CSettings::GetWindowX()
{
    return static_cast<std::int16_t>(GetPrivateProfileInt(SECTION_POSITION, KEY_X, 0, GetIniPath()));
}

std::int16_t CSettings::GetWindowY()
{
    return static_cast<std::int16_t>(GetPrivateProfileInt(SECTION_POSITION, KEY_Y, 0, GetIniPath()));
}

BOOL CSettings::SaveWindowPos(std::int16_t x, std::int16_t y)
{
    LPCSTR lpFile = GetIniPath();
    // Both values go to the file in one write: the window moves often, and
    // the file may hold a large phone book.
    ProfileBatch batch(lpFile);
    const BOOL bWroteX = WriteNumber(SECTION_POSITION, KEY_X, "%d", x, lpFile);
    const BOOL bWroteY = WriteNumber(SECTION_POSITION, KEY_Y, "%d", y, lpFile);
    return batch.Commit() && bWroteX && bWroteY ? TRUE : FALSE;
}
