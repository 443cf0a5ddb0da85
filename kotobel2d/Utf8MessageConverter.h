// The message conversion of the daemon: UTF-8 to Shift-JIS (code page 932).
#pragma once

#include "MessageConverter.h"

class Utf8MessageConverter final : public IMessageConverter {
public:
    bool ToSjis(const std::string& utf8, std::string& sjis, std::string& error) const override;
};
