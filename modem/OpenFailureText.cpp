/*
 * Composes the text that InitModem shows when OpenComm gives a negative id: the fixed message,
 * then a reason that a switch looks up from that id, between its opening and closing texts.
 */
#include "OpenFailureText.h"

#include "Comm.h"
#include "TextBuilder.h"
#include "modem_texts.h"

namespace {

// The reason of the open's error code, or the empty text for a code that
// has none.
LPCSTR OpenErrorReason(std::int16_t nError)
{
    switch (nError) {
    case IE_BADID:
        return modem_texts::REASON_IE_BADID;
    case IE_OPEN:
        return modem_texts::REASON_IE_OPEN;
    case IE_NOPEN:
        return modem_texts::REASON_IE_NOPEN;
    case IE_MEMORY:
        return modem_texts::REASON_IE_MEMORY;
    case IE_DEFAULT:
        return modem_texts::REASON_IE_DEFAULT;
    case IE_HARDWARE:
        return modem_texts::REASON_IE_HARDWARE;
    case IE_BYTESIZE:
        return modem_texts::REASON_IE_BYTESIZE;
    case IE_BAUDRATE:
        return modem_texts::REASON_IE_BAUDRATE;
    // Empty rather than null, so that BuildOpenFailureText can append the result without a check
    // and still close the brackets.
    default:
        return "";
    }
}

} // namespace

void BuildOpenFailureText(std::int16_t nError, LPSTR lpszText, std::size_t size)
{
    CTextBuilder text(lpszText, size);
    text.Append(modem_texts::MSG_OPEN_FAILED);
    text.Append(modem_texts::MSG_OPEN_REASON_BEGIN);
    text.Append(OpenErrorReason(nError));
    text.Append(modem_texts::MSG_OPEN_REASON_END);
}
