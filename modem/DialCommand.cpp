/*
 * Assembles the dial command in a bounded builder, and cuts a finished command back to the part
 * that is dialled. The second step counts on the four-character prefix that the first one writes.
 */
#include "DialCommand.h"

#include "Carrier.h"
#include "ModemRules.h"
#include "SendTiming.h"
#include "TextBuilder.h"

#include <cstring>

namespace {

constexpr std::size_t kPrefixLength = sizeof("ATDT") - 1;

} // namespace

std::size_t BuildDialCommand(const MODEMINFO& info, const SENDINFO& sendInfo, const PHONEENTRY& entry,
                             LPCSTR lpszCode, char (&szCommand)[DIAL_COMMAND_SIZE])
{
    CTextBuilder command(szCommand, sizeof szCommand);
    command.Append("AT");
    command.Append(DialsByTone(info) ? "DT" : "DP");
    command.AppendField(entry.szNumber);
    const unsigned nPauses = DialPauses(EntryWait(sendInfo, entry));
    // Stopping at the first cut spares a large pause count from looping on a full buffer.
    for (unsigned i = 0; i < nPauses && !command.WasCut(); ++i)
        command.AppendChar(',');
    if (SwitchesToToneForCode(info))
        command.AppendChar('T');
    command.Append(lpszCode ? lpszCode : "");
    command.AppendChar('\r');
    if (command.WasCut()) {
        szCommand[0] = '\0';
        return 0;
    }
    return command.Length();
}

const char* DialledPart(const char* szCommand, std::size_t nLength, std::size_t& nPartLength)
{
    if (nLength <= kPrefixLength) {
        nPartLength = 0;
        return szCommand + nLength;
    }
    nPartLength = nLength - kPrefixLength;
    // For "ATDT123,45" and its carriage return, 11 - 4 = 7, less one, leaves the 6 characters
    // "123,45".
    if (szCommand[nLength - 1] == '\r')
        --nPartLength;
    return szCommand + kPrefixLength;
}
