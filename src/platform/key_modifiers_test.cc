#include "platform/key_modifiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qx {
namespace {

using modifier::kAlt;
using modifier::kCtrl;
using modifier::kShift;

// Every key a modifier can make, and Alt with every byte: the keys a
// terminal's input can arrive as.
std::vector<Key> everyModifiedKey() {
  std::vector<Key> keys;
  for (int mods = 0; mods < 8; ++mods) {
    for (int f = 1; f <= 12; ++f) keys.push_back(withModifiers(BaseKey{f, 0}, mods));
    for (std::uint8_t nav : {scan::kHome, scan::kUp, scan::kPgUp, scan::kLeft, scan::kRight,
                             scan::kEnd, scan::kDown, scan::kPgDn, scan::kIns, scan::kDel}) {
      keys.push_back(withModifiers(BaseKey{0, nav}, mods));
    }
  }
  for (int c = 0; c < 256; ++c) keys.push_back(altCharacter(static_cast<unsigned char>(c)));
  return keys;
}

TEST(KeyModifiers, ThePcsCodeForEachKeyWithItsModifiers) {
  const struct {
    BaseKey base;
    int mods;
    const char* key;
  } cases[] = {
      {{1, 0}, 0, "F1"},
      {{10, 0}, kShift, "Shift-F10"},
      {{5, 0}, kCtrl, "Ctrl-F5"},
      {{1, 0}, kAlt, "Alt-F1"},
      {{11, 0}, 0, "F11"},
      {{12, 0}, 0, "F12"},
      {{11, 0}, kShift, "Shift-F11"},
      {{12, 0}, kShift, "Shift-F12"},
      {{11, 0}, kCtrl, "Ctrl-F11"},
      {{12, 0}, kCtrl, "Ctrl-F12"},
      {{11, 0}, kAlt, "Alt-F11"},
      {{12, 0}, kAlt, "Alt-F12"},
      // Alt wins over Ctrl, and Ctrl over Shift.
      {{3, 0}, kAlt | kCtrl | kShift, "Alt-F3"},
      {{3, 0}, kCtrl | kShift, "Ctrl-F3"},
      {{12, 0}, kAlt | kCtrl, "Alt-F12"},
      {{0, scan::kHome}, kCtrl, "Ctrl-Home"},
      {{0, scan::kPgUp}, kCtrl, "Ctrl-PgUp"},
      {{0, scan::kDel}, kCtrl, "Ctrl-Del"},
      {{0, scan::kUp}, kAlt, "Alt-Up"},
      {{0, scan::kPgDn}, kAlt | kCtrl, "Alt-PgDn"},
      // Shift leaves the cursor block as it is, as on the PC.
      {{0, scan::kLeft}, kShift, "Left"},
      {{0, scan::kRight}, kShift | kCtrl, "Ctrl-Right"},
      {{0, scan::kF1}, 0, "Unknown"},  // not a key of the cursor block
      {{13, 0}, 0, "Unknown"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keyName(withModifiers(c.base, c.mods)), c.key)
        << c.base.function << "/" << int{c.base.navigation} << " with " << c.mods;
  }
  EXPECT_EQ(pcFunctionKey(12, kCtrl), Key::extended(scan::kCtrlF12));
  EXPECT_EQ(pcFunctionKey(0, 0), Key::extended(scan::kUnknown));
}

TEST(KeyModifiers, AltWithATypedCharacter) {
  const struct {
    unsigned char c;
    const char* key;
  } cases[] = {
      {'a', "Alt-A"},      {'Z', "Alt-Z"},      {'1', "Alt-1"},          {'9', "Alt-9"},
      {'0', "Alt-0"},      {'-', "Alt--"},      {'=', "Alt-="},          {'\t', "Alt-Tab"},
      {'\r', "Alt-Enter"}, {'\n', "Alt-Enter"}, {0x7F, "Alt-Backspace"}, {0x08, "Alt-Backspace"},
      {';', "Unknown"},    {' ', "Unknown"},    {0xE1, "Unknown"},
  };
  for (const auto& c : cases) EXPECT_EQ(keyName(altCharacter(c.c)), c.key) << int{c.c};
}

// Adding Alt to a key named as a whole takes its base: whatever modifier
// made a key, the base it comes back to makes it again.
TEST(KeyModifiers, EveryModifiedKeyComesBackToItsBase) {
  for (int mods = 0; mods < 8; ++mods) {
    for (BaseKey base :
         {BaseKey{1, 0}, BaseKey{10, 0}, BaseKey{11, 0}, BaseKey{12, 0}, BaseKey{0, scan::kHome},
          BaseKey{0, scan::kDel}, BaseKey{0, scan::kDown}}) {
      Key k = withModifiers(base, mods);
      auto back = baseOf(k);
      ASSERT_TRUE(back) << keyName(k);
      EXPECT_EQ(back->function, base.function) << keyName(k);
      EXPECT_EQ(back->navigation, base.navigation) << keyName(k);
      EXPECT_EQ(withModifiers(*back, kAlt), withModifiers(base, kAlt)) << keyName(k);
    }
  }
  for (Key k : {Key::extended(scan::kAltA), Key::extended(scan::kShiftTab),
                Key::extended(scan::kUnknown), Key::character('a')}) {
    EXPECT_FALSE(baseOf(k)) << keyName(k);
  }
}

// A log of the keys read, and a failed test, name every key a terminal can
// send by what it is, never by its number.
TEST(KeyModifiers, EveryKeyATerminalCanSendHasAName) {
  for (Key k : everyModifiedKey()) {
    std::string name = keyName(k);
    EXPECT_NE(name.substr(0, 4), "Ext-") << name;
    EXPECT_EQ(keyFromName(name), k) << name;
  }
}

}  // namespace
}  // namespace qx
