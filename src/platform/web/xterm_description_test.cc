#include "platform/web/xterm_description.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <term.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/key.h"
#include "platform/tty/key_decoder.h"
#include "platform/tty/terminfo_keys.h"

namespace qx {
namespace {

std::string terminfoString(const char* name) {
  char* s = tigetstr(name);
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return s == nullptr || s == reinterpret_cast<char*>(-1) ? std::string() : std::string(s);
}

// The terminfo library's entry, freed however the test ends.
struct LoadedEntry {
  explicit LoadedEntry(const char* name) {
    int error = 0;
    loaded = setupterm(name, -1, &error) == OK;
  }
  ~LoadedEntry() {
    if (cur_term != nullptr) del_curterm(cur_term);
  }
  LoadedEntry(const LoadedEntry&) = delete;
  LoadedEntry& operator=(const LoadedEntry&) = delete;
  bool loaded = false;
};

// The description compiled into the page is the system's xterm-256color,
// string for string, save what the page leaves out on purpose: no alternate
// screen (the page's terminal is the calendar's alone) and 25 rows.
TEST(XtermDescription, IsTheSystemsXterm256colorEntry) {
  LoadedEntry entry("xterm-256color");
  ASSERT_TRUE(entry.loaded) << "no xterm-256color entry here";
  TerminalCaps c = xtermCaps();
  const std::pair<const char*, const std::string*> strings[] = {
      {"cup", &c.cup},     {"vpa", &c.vpa},     {"hpa", &c.hpa},     {"cub1", &c.cub1},
      {"cub", &c.cub},     {"cuf1", &c.cuf1},   {"cuf", &c.cuf},     {"el", &c.el},
      {"clear", &c.clear}, {"sgr0", &c.sgr0},   {"setaf", &c.setaf}, {"setab", &c.setab},
      {"bold", &c.bold},   {"blink", &c.blink}, {"rev", &c.rev},     {"smul", &c.smul},
      {"civis", &c.civis}, {"cnorm", &c.cnorm}, {"smam", &c.smam},   {"rmam", &c.rmam},
      {"smkx", &c.smkx},   {"rmkx", &c.rmkx},   {"nel", &c.nel},     {"ech", &c.ech},
      {"rep", &c.rep},     {"rmul", &c.rmul},
  };
  for (const auto& [name, value] : strings) EXPECT_EQ(*value, terminfoString(name)) << name;
  EXPECT_TRUE(c.smcup.empty());
  EXPECT_TRUE(c.rmcup.empty());
  EXPECT_EQ(c.autoMargin, tigetflag("am") > 0);
  EXPECT_EQ(c.eatNewlineGlitch, tigetflag("xenl") > 0);
  EXPECT_EQ(c.moveInAttributes, tigetflag("msgr") > 0);
  EXPECT_EQ(c.backColorErase, tigetflag("bce") > 0);
  EXPECT_EQ(c.colors, tigetnum("colors"));
  EXPECT_EQ(c.rows, 25);
  EXPECT_EQ(c.cols, 80);

  // Every key string the decoder takes from an entry, as the entry has it.
  std::vector<KeyString> compiled = terminfoKeyStrings(xtermString);
  std::vector<KeyString> system = terminfoKeyStrings(terminfoString);
  ASSERT_EQ(compiled.size(), system.size());
  for (std::size_t i = 0; i < compiled.size(); ++i) {
    EXPECT_EQ(compiled[i].bytes, system[i].bytes) << keyName(system[i].key);
    EXPECT_EQ(compiled[i].key, system[i].key) << keyName(system[i].key);
  }
}

// What xterm.js sends for the keys a visitor types, through the decoder
// with the compiled-in key strings, in keypad-transmit mode as the page's
// screen sets it.
TEST(XtermDescription, TheKeysXtermJsSendsAreTheCalendarsKeys) {
  KeyDecoder decoder(terminfoKeyStrings(xtermString));
  const std::pair<const char*, const char*> cases[] = {
      {"\x1bOP", "F1"},
      {"\x1bOQ", "F2"},
      {"\x1b[15~", "F5"},
      {"\x1b[21~", "F10"},
      {"\x1b[15;5~", "Ctrl-F5"},
      {"\x1b[21;5~", "Ctrl-F10"},
      {"\x1b[1;3P", "Alt-F1"},
      {"\x1bOC", "Right"},
      {"\x1bOD", "Left"},
      {"\x1b[5~", "PgUp"},
      {"\x1b[6~", "PgDn"},
      {"\x1bx", "Alt-X"},
      {"\x1b"
       "c",
       "Alt-C"},
      {"\r", "Enter"},
      {"\x7f", "Backspace"},
  };
  for (const auto& [bytes, name] : cases) {
    decoder.feed(bytes);
    decoder.expire();
    ASSERT_TRUE(decoder.hasKey()) << name;
    EXPECT_EQ(keyName(decoder.take()), name);
    EXPECT_FALSE(decoder.hasKey()) << name;
  }
}

}  // namespace
}  // namespace qx
