/*
 * Checks that keyName and keyFromName are inverses of each other. A table pins the exact
 * spellings, a second test covers input that keyName does not produce, and a sweep over both kinds
 * of key catches codes the table leaves out.
 */
#include "platform/key.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(KeyName, NamesAndCodesAgreeBothWays) {
  // Rows with an offset rely on consecutive scan codes: kShiftF1 + 2 is Shift-F3 and kAlt1 + 8 is
  // Alt-9. Code 200 shows the numeric form, Ext-200.
  struct Case {
    Key key;
    std::string_view name;
  } cases[] = {
      {Key::character('a'), "a"},
      {Key::character(ch::kEsc), "Esc"},
      {Key::character(ch::kEnter), "Enter"},
      {Key::character(ch::kBackspace), "Backspace"},
      {Key::character(3), "Ctrl-C"},
      {Key::extended(scan::kLeft), "Left"},
      {Key::extended(scan::kF1), "F1"},
      {Key::extended(scan::kF10), "F10"},
      {Key::extended(scan::kCtrlF5), "Ctrl-F5"},
      {Key::extended(scan::kCtrlF10), "Ctrl-F10"},
      {Key::extended(scan::kAltF1), "Alt-F1"},
      {Key::extended(scan::kShiftF1 + 2), "Shift-F3"},
      {Key::extended(scan::kAltA), "Alt-A"},
      {Key::extended(scan::kAltX), "Alt-X"},
      {Key::extended(scan::kAltQ), "Alt-Q"},
      {Key::extended(scan::kAltM), "Alt-M"},
      {Key::extended(scan::kF12), "F12"},
      {Key::extended(scan::kCtrlF12), "Ctrl-F12"},
      {Key::extended(scan::kAltUp), "Alt-Up"},
      {Key::extended(scan::kCtrlLeft), "Ctrl-Left"},
      {Key::extended(scan::kAlt1), "Alt-1"},
      {Key::extended(scan::kAlt1 + 8), "Alt-9"},
      {Key::extended(scan::kAlt0), "Alt-0"},
      {Key::extended(scan::kAltMinus), "Alt--"},
      {Key::extended(scan::kShiftTab), "Shift-Tab"},
      {Key::extended(scan::kCtrl2), "Ctrl-2"},
      {Key::extended(200), "Ext-200"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyName(c.key), c.name);
    auto back = keyFromName(c.name);
    // Stops the test on a refused name, since the next line dereferences the result.
    ASSERT_TRUE(back) << c.name;
    EXPECT_EQ(*back, c.key) << c.name;
  }
}

TEST(KeyName, AltLetterIgnoresCaseAndUnknownNamesAreRefused) {
  EXPECT_EQ(keyFromName("Alt-a"), Key::extended(scan::kAltA));
  EXPECT_FALSE(keyFromName("Hyper-Q"));
  // A known prefix is not enough; what follows it must name a key too.
  EXPECT_FALSE(keyFromName("Alt-!"));
}

// Every key has one name of its own, so a log or a failed test never shows
// two keys alike, and a name read back is the key it was written for.
TEST(KeyName, EveryKeyReadsBackFromItsName) {
  // An int counter, because a std::uint8_t would wrap from 255 to 0 and never end the loop.
  for (int code = 0; code < 256; ++code) {
    for (Key k : {Key::character(static_cast<std::uint8_t>(code)),
                  Key::extended(static_cast<std::uint8_t>(code))}) {
      std::string name = keyName(k);
      // An empty result compares unequal to any key, so a refused name fails here as well.
      EXPECT_EQ(keyFromName(name), k) << name;
    }
  }
}

}  // namespace
}  // namespace qx
