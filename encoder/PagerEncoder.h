// The pager code encoder: turns a half-width text into the pager code of
// NTT DOCOMO or Tokyo Telemessage, or rejects it with a message.
#pragma once

#include "EncoderRefusal.h"
#include "Settings.h"
#include "WinTypes.h"

#include <cstddef>
#include <cstdint>

struct PAGERCODING;

// The size of the code buffer that every caller hands to the encoder.
inline constexpr std::size_t PAGER_CODE_SIZE = 128;

class CPagerEncoder {
public:
    // The settings record is borrowed: it gives the carriers' end codes.
    explicit CPagerEncoder(CSettings* pSettings);
    ~CPagerEncoder() {}

    // Encode lpszText (changed in place: lower case and small kana are
    // replaced) into lpszCode, a buffer of PAGER_CODE_SIZE bytes. 1 when
    // the code is accepted; 0 after a failure, which has been reported in a
    // message box.
    std::int16_t EncodeDocomo(LPSTR lpszText, LPSTR lpszCode);
    std::int16_t EncodeTokyo(LPSTR lpszText, LPSTR lpszCode);
    // The coding of the carrier that nCarrier stands for (Carrier.h).
    std::int16_t EncodeForCarrier(int nCarrier, LPSTR lpszText, LPSTR lpszCode);

    // 1 when ch is the lead byte of a double-byte character, otherwise 0.
    BOOL IsLeadByte(unsigned char ch) const;

    // With quiet set, a failure is not shown in a message box, only kept
    // for LastMessage(): for a caller that gives the reason to its own
    // client (the gateway's reply) instead of a window.
    void SetQuiet(bool bQuiet) { m_bQuiet = bQuiet; }
    // The message of the last failure (Shift-JIS), or nullptr.
    LPCSTR LastMessage() const { return m_lpszLastMessage; }
    // Why the last Encode call refused its text (RefusalKind::None after
    // an accepted one), for the programs that describe it in words.
    const EncoderRefusal& LastRefusal() const { return m_refusal; }

    CSettings* m_pSettings;

private:
    std::int16_t Encode(const PAGERCODING& coding, std::int16_t nCarrier, LPSTR lpszText, LPCSTR lpszEndCode,
                        LPSTR lpszCode);
    // Reports one of the encoder's input errors and gives the failure
    // result.
    std::int16_t Reject(LPCSTR lpszMessage) const;

    bool m_bQuiet = false;
    mutable LPCSTR m_lpszLastMessage = nullptr;
    EncoderRefusal m_refusal;
};
