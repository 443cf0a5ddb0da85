// ICU's transforms Hiragana-Katakana and Fullwidth-Halfwidth, applied to a
// UTF-8 text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The half-width form of utf8 (valid UTF-8); nothing when ICU cannot create
// or run the transform, with ICU's error name in error. The transform is
// created on the first call and kept; calls from several threads take
// turns.
std::optional<std::string> ToHalfWidth(std::string_view utf8, std::string& error);
