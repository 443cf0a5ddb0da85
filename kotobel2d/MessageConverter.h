// Turns a client's UTF-8 message into the Shift-JIS text the encoder takes,
// with the conversion of kotobel2-send (convert/MessageText.h): full-width
// and hiragana characters become half-width.
#pragma once

#include "PageIntake.h"

#include <string>

// The Shift-JIS text in sjis, or a refusal (InvalidText, TextTooLong) with
// the reason.
IntakeResult ConvertClientMessage(const std::string& utf8, std::string& sjis);
