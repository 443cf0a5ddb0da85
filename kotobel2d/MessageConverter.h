// Turns a client's UTF-8 message into the Shift-JIS text the encoder takes,
// with the conversion of kotobel2-send (convert/MessageText.h): full-width
// and hiragana characters become half-width.
#pragma once

#include <string>

enum class MessageConversion { Ok, Invalid, TooLong };

// The Shift-JIS text in sjis, or why there is none in error (UTF-8).
MessageConversion ConvertClientMessage(const std::string& utf8, std::string& sjis, std::string& error);
