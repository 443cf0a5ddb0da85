#include "PagerEncoder.h"

#include "Carrier.h"

#include "CodeTables.h"
#include "MessageBox.h"
#include "Sjis.h"
#include "TextBuilder.h"
#include "encoder_texts.h"

#include <cstring>

namespace {

// The end code field of the send information holds at most this many bytes.
constexpr std::size_t END_CODE_MAX = sizeof(SENDINFO::szDocomoEndCode) - 1;

// Lower-case letters become capitals, over the whole text.
void RaiseLowerCase(LPSTR lpszText)
{
    for (unsigned char* p = reinterpret_cast<unsigned char*>(lpszText); *p != 0; ++p) {
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<unsigned char>(*p - 'a' + 'A');
    }
}

// Small kana become large ones and the prolonged sound mark the hyphen, over
// the whole text.
void EnlargeSmallKana(LPSTR lpszText)
{
    for (unsigned char* p = reinterpret_cast<unsigned char*>(lpszText); *p != 0; ++p) {
        for (std::size_t i = 0; i < g_nSmallKana; ++i) {
            if (*p == g_smallKana[i].chSmall) {
                *p = g_smallKana[i].chLarge;
                break;
            }
        }
    }
}

const SYMBOLCODE* FindSymbol(const PAGERCODING& coding, unsigned char ch)
{
    for (std::size_t i = 0; i < coding.nSymbols; ++i) {
        if (coding.lpSymbols[i].chSymbol == ch)
            return &coding.lpSymbols[i];
    }
    return nullptr;
}

// The two digit characters of the first cell, in row order and then column
// order, that holds ch; false when no cell holds it.
bool LookUp(const PAGERCODING& coding, unsigned char ch, char achDigits[2])
{
    for (int row = 0; row < CODE_TABLE_ROWS; ++row) {
        for (int col = 0; col < CODE_TABLE_COLS; ++col) {
            if (coding.abyTable[row][col] == ch && ch != CODE_CELL_EMPTY) {
                achDigits[0] = static_cast<char>('0' + row);
                achDigits[1] = static_cast<char>('0' + col);
                return true;
            }
        }
    }
    return false;
}

bool IsDigit(unsigned char ch)
{
    return ch >= '0' && ch <= '9';
}

} // namespace

CPagerEncoder::CPagerEncoder(CSettings* pSettings)
    : m_pSettings(pSettings)
{
}

std::int16_t CPagerEncoder::EncodeDocomo(LPSTR lpszText, LPSTR lpszCode)
{
    return Encode(g_docomoCoding, CARRIER_DOCOMO, lpszText, m_pSettings->GetSendInfo()->szDocomoEndCode, lpszCode);
}

std::int16_t CPagerEncoder::EncodeTokyo(LPSTR lpszText, LPSTR lpszCode)
{
    return Encode(g_tokyoCoding, CARRIER_TOKYO, lpszText, m_pSettings->GetSendInfo()->szTokyoEndCode, lpszCode);
}

std::int16_t CPagerEncoder::EncodeForCarrier(int nCarrier, LPSTR lpszText, LPSTR lpszCode)
{
    return CarrierOf(nCarrier) == CARRIER_TOKYO ? EncodeTokyo(lpszText, lpszCode) : EncodeDocomo(lpszText, lpszCode);
}

// The encoder's input errors use the exclamation icon, unlike the system's
// other messages.
std::int16_t CPagerEncoder::Reject(LPCSTR lpszMessage) const
{
    m_lpszLastMessage = lpszMessage;
    if (!m_bQuiet)
        ShowSystemMessage(lpszMessage, MessageIcon::Exclamation);
    return 0;
}

BOOL CPagerEncoder::IsLeadByte(unsigned char ch) const
{
    return IsDBCSLeadByte(ch) ? TRUE : FALSE;
}

// The code is built in the caller's buffer of PAGER_CODE_SIZE bytes, which
// stays zero-terminated after every piece, so that after a failure it holds
// the code built so far.
//
// A text can have a code longer than the buffer. Room for the end code is
// kept back from the start, and a piece of the code (a digit, a symbol code,
// the prefix or a table code) is appended whole or not at all; once one
// piece has not fitted, nothing more of the code is appended. The encoder
// still scans the rest of the text, so a bad or double-byte character
// further on is reported as it would be with a larger buffer, and a text
// whose code was cut gets the end code and the length message: the buffer
// then holds the longest whole-piece beginning of the code that fits,
// followed by the end code. Such a text is always too long anyway, since no
// piece takes more than two bytes a unit and the room kept for the code
// (at least 112 bytes) is far more than twice either unit limit.
std::int16_t CPagerEncoder::Encode(const PAGERCODING& coding, std::int16_t nCarrier, LPSTR lpszText,
                                   LPCSTR lpszEndCode, LPSTR lpszCode)
{
    m_lpszLastMessage = nullptr;
    m_refusal = EncoderRefusal{};
    m_refusal.nCarrier = nCarrier;
    m_refusal.nUnitLimit = coding.nUnitLimit;
    RaiseLowerCase(lpszText);
    EnlargeSmallKana(lpszText);

    // The field holds at most END_CODE_MAX bytes; a field that lost its
    // terminator is not read past them.
    const std::size_t nEndCodeLength = strnlen(lpszEndCode, END_CODE_MAX);
    CTextBuilder code(lpszCode, PAGER_CODE_SIZE, nEndCodeLength);
    std::size_t nUnits = 0;
    std::size_t nPosition = 0;
    bool bTablePart = false;
    // Records the refused character at p, nBytes long, before its message.
    const auto refuse = [&](RefusalKind kind, const unsigned char* p, std::size_t nBytes) {
        m_refusal.kind = kind;
        std::memcpy(m_refusal.szCharacter, p, nBytes);
        m_refusal.szCharacter[nBytes] = 0;
        m_refusal.nPosition = nPosition;
    };

    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(lpszText); *p != 0; ++p) {
        const unsigned char ch = *p;
        ++nPosition;
        if (IsLeadByte(ch)) {
            refuse(RefusalKind::DoubleByte, p, p[1] != 0 ? 2 : 1);
            return Reject(encoder_texts::MSG_DOUBLE_BYTE);
        }
        if (!bTablePart && IsDigit(ch)) {
            code.Append(reinterpret_cast<const char*>(p), 1);
            nUnits += 1;
            continue;
        }
        const SYMBOLCODE* pSymbol = bTablePart ? nullptr : FindSymbol(coding, ch);
        if (pSymbol != nullptr) {
            code.Append(pSymbol->lpszCode, std::strlen(pSymbol->lpszCode));
            nUnits += 1;
            continue;
        }
        if (!bTablePart) {
            code.Append(coding.lpszPrefix, std::strlen(coding.lpszPrefix));
            nUnits += coding.nPrefixUnits;
            bTablePart = true;
        }
        char achDigits[2];
        if (!LookUp(coding, ch, achDigits)) {
            refuse(RefusalKind::BadCharacter, p, 1);
            return Reject(encoder_texts::MSG_BAD_CHARACTER);
        }
        code.Append(achDigits, 2);
        nUnits += 2;
    }

    // The room for the end code was kept back, so it always fits.
    code.AppendTail(lpszEndCode, nEndCodeLength);
    if (nUnits > coding.nUnitLimit || code.WasCut()) {
        m_refusal.kind = RefusalKind::TooLong;
        m_refusal.nUnits = nUnits;
        return Reject(encoder_texts::MSG_TOO_LONG);
    }
    return 1;
}
