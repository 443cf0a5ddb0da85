// The settings record: modem information, send information, the phone book
// as a singly linked list of entries, and the position of the current
// (last-called) entry. The file operations are in SettingsFile.cpp.
#pragma once

#include "WinTypes.h"

#include <cstdint>

inline constexpr std::int16_t CARRIER_DOCOMO = 0;
inline constexpr std::int16_t CARRIER_TOKYO = 1;

// One recipient of the phone book. A new entry has all bytes zero.
struct PHONEENTRY {
    PHONEENTRY* lpNext;
    std::int16_t nCarrier;
    char szName[64];
    char szNumber[32];
};

// Each carrier's end code and wait.
struct SENDINFO {
    char szDocomoEndCode[16];
    char szTokyoEndCode[16];
    std::int16_t nDocomoWait;
    std::int16_t nTokyoWait;
};

// The modem initialisation command, the serial port and the line type.
struct MODEMINFO {
    char szInitCommand[128];
    char szPort[16];
    char szLineType[16];
};

class CSettings {
public:
    CSettings();
    ~CSettings();
    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;

    MODEMINFO* GetModemInfo() { return &m_modemInfo; }
    SENDINFO* GetSendInfo() { return &m_sendInfo; }
    PHONEENTRY* GetFirstEntry() { return m_lpFirstEntry; }

    // Appends a zeroed entry at the end of the list; null (after the memory
    // message) when no memory is left.
    PHONEENTRY* NewEntry();
    BOOL FreeEntries();

    std::int16_t GetCurrentIndex() const { return m_nCurrent; }
    void SetCurrentIndex(std::int16_t nIndex) { m_nCurrent = nIndex; }
    PHONEENTRY* GetCurrentEntry();
    void DeleteCurrentEntry();

    // The settings file (SettingsFile.cpp).
    LPCSTR GetIniPath();
    BOOL Load();
    BOOL Save();
    BOOL LoadModemInfo();
    BOOL LoadSendInfo();
    BOOL LoadPhoneBook();
    BOOL SaveModemInfo();
    BOOL SaveSendInfo();
    BOOL SavePhoneBook();
    std::int16_t GetWindowX();
    std::int16_t GetWindowY();
    BOOL SaveWindowPos(std::int16_t x, std::int16_t y);

    // The fields stay public, as in a plain record: the dialogs and tests
    // read them directly.
    char m_szIniPath[256];
    PHONEENTRY* m_lpFirstEntry;
    PHONEENTRY** m_lplpLink;
    SENDINFO m_sendInfo;
    MODEMINFO m_modemInfo;
    std::int16_t m_nCurrent;

    // Allocator of new entries; tests replace it to simulate exhausted
    // memory. It returns null when no memory is left.
    using EntryAllocator = PHONEENTRY* (*)();
    static EntryAllocator SetEntryAllocator(EntryAllocator allocator);
};
