#pragma once
// UTF-8 to code points and back. Text comes from level files and settings, so
// a malformed sequence must not break layout: each bad byte reads as U+FFFD.
#include <string>
#include <string_view>

namespace ui {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

std::u32string decodeUtf8(std::string_view text);
// Code points that cannot be encoded (surrogates, beyond U+10FFFF) become U+FFFD.
std::string encodeUtf8(std::u32string_view text);

}  // namespace ui
