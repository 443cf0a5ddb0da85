// Why the pager code encoder refused a text, kept by the encoder beside
// its message box, and described in one line of English for the programs
// without a window (kotobel2-send on standard error, the gateway in its
// 550 reply), after the encoder's own message: the carrier's limit and the
// units that the text needs, or the character that the carrier cannot
// send and where it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class RefusalKind {
    None,         // the code was accepted
    DoubleByte,   // a double-byte character (MSG_DOUBLE_BYTE)
    BadCharacter, // a character that the carrier's table lacks (MSG_BAD_CHARACTER)
    TooLong,      // more units than the carrier takes (MSG_TOO_LONG)
};

struct EncoderRefusal {
    RefusalKind kind = RefusalKind::None;
    std::int16_t nCarrier = 0;   // CARRIER_DOCOMO or CARRIER_TOKYO
    char szCharacter[3] = {};   // the refused character, Shift-JIS, zero-terminated
    std::size_t nPosition = 0;  // its place among the text's characters, from 1
    std::size_t nUnits = 0;     // TooLong: the units that the whole text needs
    std::size_t nUnitLimit = 0; // the carrier's limit
};

// The line for a refusal, without the program's name, for example
// "NTT DOCOMO takes at most 12 units, and this text needs 15 (...)" or
// "the character "~" (character 2 of the text) is not in NTT DOCOMO's
// code table". The empty text for RefusalKind::None.
std::string DescribeRefusal(const EncoderRefusal& refusal);
