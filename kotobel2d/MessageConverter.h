// Turns a client's UTF-8 message into the Shift-JIS text the encoder takes.
#pragma once

#include <string>

class IMessageConverter {
public:
    virtual ~IMessageConverter() = default;
    // False, with the reason in error (UTF-8), when the text cannot be
    // converted.
    virtual bool ToSjis(const std::string& utf8, std::string& sjis, std::string& error) const = 0;
};
