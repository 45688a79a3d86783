// Code page 437, the character set of the PC screen and of the settings file,
// against Unicode. Codes 26 and 27 are the right and left arrows; the box
// characters are Unicode's box-drawing characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

char32_t cp437ToUnicode(std::uint8_t code);
// The code that shows this character, if code page 437 has one.
std::optional<std::uint8_t> unicodeToCp437(char32_t cp);

void appendUtf8(std::string& out, char32_t cp);
std::string cp437ToUtf8(std::string_view cp437);
// Characters without a code become "?".
std::string utf8ToCp437(std::string_view utf8);

}  // namespace qx
