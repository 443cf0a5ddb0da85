// The half-width form of a UTF-8 text, as ICU's transforms Hiragana-Katakana
// and Fullwidth-Halfwidth give it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The half-width form of utf8 (valid UTF-8); nothing when ICU cannot load
// its normalization data, with ICU's error name in error. What the
// conversion needs is made on the first call and kept; calls from several
// threads share it.
std::optional<std::string> ToHalfWidth(std::string_view utf8, std::string& error);
