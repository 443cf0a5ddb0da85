// Runs the pager code encoder the way the send window does: on a copy of
// the text, into a code buffer of 128 bytes, with the message boxes
// recorded. Guard bytes after the buffer catch any write past it, and every
// call checks them.
#pragma once

#include "MessageBoxRecorder.h"
#include "PagerDecoder.h"
#include "Settings.h"

#include <string>
#include <vector>

enum class Carrier { Docomo, Tokyo };

enum class Outcome { Accepted, DoubleByte, BadCharacter, TooLong };

struct Encoded {
    int result;
    std::string code; // the code buffer up to its terminator
    std::string text; // the text as the encoder left it
    std::vector<RecordedMessage> messages;
};

// The end codes of the tables of cases: "##" for NTT DOCOMO, "#" for Tokyo
// Telemessage.
inline const char* const DOCOMO_END = "##";
inline const char* const TOKYO_END = "#";

const char* CarrierName(Carrier carrier);

// The decoder's name for the carrier's coding.
PagerCoding CodingOf(Carrier carrier);

// Encodes text (Shift-JIS) for carrier with the end code of the settings
// record.
Encoded RunEncoder(Carrier carrier, const std::string& text, CSettings& settings);

// The same with endCode stored for both carriers.
Encoded RunEncoder(Carrier carrier, const std::string& text, const std::string& endCode);

// The same with the end codes of the tables of cases.
Encoded RunEncoder(Carrier carrier, const std::string& text);

// Checks the result and the one message (text, caption "へんっ", OK button
// and exclamation icon) that outcome calls for.
void ExpectOutcome(const Encoded& encoded, Outcome outcome);

// s repeated count times.
std::string Repeat(const std::string& s, int count);
