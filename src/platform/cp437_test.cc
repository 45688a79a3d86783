// Code page 437 against the chart of the PC's character set: Unicode's
// mapping of the code page for 0x80 to 0xFF and the printable ASCII range,
// and the glyphs the PC shows for the control codes (0 is blank, 0x7F the
// house). The chart is written here row by row as the character set is
// printed, not taken from the program's table.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace qx {
namespace {

constexpr std::u32string_view kChart[16] = {
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼",       // 0x00
    U"►◄↕‼¶§▬↨↑↓→←∟↔▲▼",       // 0x10
    U" !\"#$%&'()*+,-./",      // 0x20
    U"0123456789:;<=>?",       // 0x30
    U"@ABCDEFGHIJKLMNO",       // 0x40
    U"PQRSTUVWXYZ[\\]^_",      // 0x50
    U"`abcdefghijklmno",       // 0x60
    U"pqrstuvwxyz{|}~⌂",       // 0x70
    U"ÇüéâäàåçêëèïîìÄÅ",       // 0x80
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",       // 0x90
    U"áíóúñÑªº¿⌐¬½¼¡«»",       // 0xA0
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",       // 0xB0
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧",       // 0xC0
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",       // 0xD0
    U"αßΓπΣσµτΦΘΩδ∞φε∩",       // 0xE0
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",  // 0xF0, the last a no-break space
};

char32_t charted(int code) { return kChart[code / 16][code % 16]; }

std::string hex(int code) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", code);
  return buf;
}

TEST(Cp437, EveryCodeShowsTheGlyphOfTheChart) {
  for (const auto& row : kChart) ASSERT_EQ(row.size(), 16u);
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(static_cast<std::uint32_t>(cp437ToUnicode(static_cast<std::uint8_t>(code))),
              static_cast<std::uint32_t>(charted(code)))
        << hex(code);
  }
}

TEST(Cp437, EveryGlyphOfTheChartFindsItsCodeAgain) {
  // Code 0 and the space look alike; a space is written as the space.
  EXPECT_EQ(unicodeToCp437(U' '), std::optional<std::uint8_t>(0x20));
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(unicodeToCp437(charted(code)), std::optional<std::uint8_t>(code)) << hex(code);
  }
  EXPECT_EQ(unicodeToCp437(U'€'), std::nullopt);
  EXPECT_EQ(unicodeToCp437(U'\u2500' + 0x7F), std::nullopt);
}

// A heading read from the settings file goes through these texts: every byte
// of it comes back as itself.
TEST(Cp437, TextsOfEveryByteGoToUtf8AndBack) {
  std::string bytes;
  for (int code = 1; code < 256; ++code) bytes += static_cast<char>(code);
  std::string utf8 = cp437ToUtf8(bytes);
  EXPECT_EQ(utf8ToCp437(utf8), bytes);
  // As UTF-8 the glyphs take their standard bytes.
  EXPECT_EQ(cp437ToUtf8("A\x82\xCD\xFF\x01"), "A\xC3\xA9\xE2\x95\x90\xC2\xA0\xE2\x98\xBA");
}

}  // namespace
}  // namespace qx
