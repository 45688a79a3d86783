#include "platform/tty/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qx {
namespace {

std::vector<std::string> namesOf(KeyDecoder& d) {
  std::vector<std::string> names;
  while (d.hasKey()) names.push_back(keyName(d.take()));
  return names;
}

// Feeds the bytes in one piece, lets the Esc delay pass, and names the keys.
std::vector<std::string> decodeAll(std::string_view bytes, std::vector<KeyString> terminal = {}) {
  KeyDecoder d(std::move(terminal));
  d.feed(bytes);
  d.expire();
  return namesOf(d);
}

// The same bytes a read each, as a slow link delivers them: no key may come
// out differently for having arrived in pieces within the delay.
std::vector<std::string> decodeByteByByte(std::string_view bytes,
                                          std::vector<KeyString> terminal = {}) {
  KeyDecoder d(std::move(terminal));
  for (char c : bytes) d.feed(std::string_view(&c, 1));
  d.expire();
  return namesOf(d);
}

struct Case {
  const char* terminal;
  std::string bytes;
  std::vector<std::string> keys;
};

TEST(KeyDecoder, EveryKeyOfTheCalendarInEveryTerminalsDialect) {
  const Case cases[] = {
      {"any", "a", {"a"}},
      {"any", "Z7 ", {"Z", "7", " "}},
      {"any", "\r", {"Enter"}},
      {"any", "\n", {"Enter"}},
      {"any", "\t", {"Tab"}},
      {"any", "\x7f", {"Backspace"}},
      {"any", "\x08", {"Backspace"}},
      {"any", "\x03\x1a", {"Ctrl-C", "Ctrl-Z"}},
      {"any", "\x1b", {"Esc"}},
      {"xterm", "\x1bOA\x1bOB\x1bOD\x1bOC", {"Up", "Down", "Left", "Right"}},
      {"xterm normal", "\x1b[A\x1b[B\x1b[D\x1b[C", {"Up", "Down", "Left", "Right"}},
      {"all", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {"PgUp", "PgDn", "Ins", "Del"}},
      {"xterm", "\x1bOH\x1bOF", {"Home", "End"}},
      {"xterm normal", "\x1b[H\x1b[F", {"Home", "End"}},
      {"tmux, linux", "\x1b[1~\x1b[4~", {"Home", "End"}},
      {"rxvt", "\x1b[7~\x1b[8~", {"Home", "End"}},
      {"xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS", {"F1", "F2", "F3", "F4"}},
      {"rxvt", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {"F1", "F2", "F3", "F4"}},
      {"linux", "\x1b[[A\x1b[[B\x1b[[E", {"F1", "F2", "F5"}},
      {"all",
       "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {"F5", "F6", "F7", "F8", "F9", "F10"}},
      {"all", "\x1b[23~\x1b[24~", {"F11", "F12"}},
      {"xterm", "\x1b[15;5~", {"Ctrl-F5"}},
      {"xterm", "\x1b[21;5~", {"Ctrl-F10"}},
      {"rxvt", "\x1b[15^", {"Ctrl-F5"}},
      {"rxvt", "\x1b[21^", {"Ctrl-F10"}},
      {"xterm", "\x1b[1;5P", {"Ctrl-F1"}},
      {"xterm", "\x1b[1;3P", {"Alt-F1"}},
      {"old VTE", "\x1bO1;3P", {"Alt-F1"}},
      {"old VTE", "\x1bO3P", {"Alt-F1"}},
      {"rxvt", "\x1b\x1b[11~", {"Alt-F1"}},
      {"rxvt", "\x1b\x1bOP", {"Alt-F1"}},
      {"xterm", "\x1b[21;3~", {"Alt-F10"}},
      {"xterm", "\x1b[1;2P\x1b[21;2~", {"Shift-F1", "Shift-F10"}},
      {"rxvt, linux", "\x1b[25~\x1b[34~", {"Shift-F3", "Shift-F10"}},
      {"rxvt", "\x1b[25^", {"Ctrl-F3"}},
      {"xterm", "\x1b[1;2A", {"Up"}},
      {"all",
       "\x1b"
       "a\x1b"
       "c\x1b"
       "d\x1b"
       "f\x1b"
       "j",
       {"Alt-A", "Alt-C", "Alt-D", "Alt-F", "Alt-J"}},
      {"all", "\x1bo\x1bs\x1bt\x1bx\x1bX", {"Alt-O", "Alt-S", "Alt-T", "Alt-X", "Alt-X"}},
      {"all",
       "\x1b"
       "b\x1bz\x1bq\x1bm",
       {"Alt-B", "Alt-Z", "Alt-Q", "Alt-M"}},
      // Alt-Shift-O is ESC O, which only the silence after it tells from SS3.
      {"all", "\x1bO", {"Alt-O"}},
      {"tmux M-Escape", "\x1b\x1b", {"Esc", "Esc"}},
      {"rxvt Alt-Up", "\x1b\x1b[A", {"Alt-Up"}},
      {"UTF-8", "\xc3\xa9", {"Char-130"}},             // é is code page 437 code 130
      {"UTF-8", "\xe2\x94\x80", {"Char-196"}},         // ─
      {"xterm 8-bit meta", "\xc3\xa1", {"Char-160"}},  // á, never two keys
      {"keypad", "\x1bOM\x1bOp\x1bOk", {"Enter", "0", "+"}},
      {"st outside keypad mode", "\x1b[P\x1b[4h", {"Del", "Ins"}},
      {"st outside keypad mode, Alt", "\x1b\x1b[P", {"Alt-Del"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeAll(c.bytes), c.keys) << c.terminal << " " << testing::PrintToString(c.bytes);
    EXPECT_EQ(decodeByteByByte(c.bytes), c.keys)
        << c.terminal << " a byte a read " << testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoder, EveryFunctionKeyWithEveryModifier) {
  // The numbers of "CSI n ~" for F1 to F10 (rxvt and the VT220 keyboard).
  const int tilde[10] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
  const struct {
    int xtermModifier;
    const char* prefix;
    char rxvtFinal;  // 0: rxvt has no form of its own
  } mods[] = {{1, "", '~'}, {2, "Shift-", 0}, {3, "Alt-", 0}, {5, "Ctrl-", '^'}};
  for (int f = 1; f <= 10; ++f) {
    for (const auto& m : mods) {
      std::string want = std::string(m.prefix) + "F" + std::to_string(f);
      std::string n = std::to_string(m.xtermModifier);
      std::string xterm =
          f <= 4 ? (m.xtermModifier == 1 ? "\x1bO" : "\x1b[1;" + n) + static_cast<char>('P' + f - 1)
                 : "\x1b[" + std::to_string(tilde[f - 1]) + (m.xtermModifier == 1 ? "" : ";" + n) +
                       "~";
      EXPECT_EQ(decodeAll(xterm), std::vector<std::string>{want}) << testing::PrintToString(xterm);
      if (m.rxvtFinal) {
        std::string rxvt = "\x1b[" + std::to_string(tilde[f - 1]) + m.rxvtFinal;
        EXPECT_EQ(decodeAll(rxvt), std::vector<std::string>{want}) << testing::PrintToString(rxvt);
      }
    }
    // rxvt's Alt is an ESC in front of the whole key.
    std::string rxvtAlt = "\x1b\x1b[" + std::to_string(tilde[f - 1]) + "~";
    EXPECT_EQ(decodeAll(rxvtAlt), std::vector<std::string>{"Alt-F" + std::to_string(f)});
  }
  for (char c = 'a'; c <= 'z'; ++c) {
    std::string want = std::string("Alt-") + static_cast<char>(c - 32);
    EXPECT_EQ(decodeAll(std::string("\x1b") + c), std::vector<std::string>{want});
  }
}

TEST(KeyDecoder, SequencesThatMeanNoKeyArriveAsOneUnknownKey) {
  const Case cases[] = {
      {"cursor report", "\x1b[12;40R", {"Unknown"}},
      {"device attributes", "\x1b[?1;2c", {"Unknown"}},
      {"focus in", "\x1b[I", {"Unknown"}},
      {"mouse, SGR", "\x1b[<0;10;5M", {"Unknown"}},
      {"kitty CSI u", "\x1b[97;5u", {"Unknown"}},
      {"modifyOtherKeys", "\x1b[27;5;13~", {"Unknown"}},
      {"unused tilde number", "\x1b[99~", {"Unknown"}},
      {"cut-off sequence", "\x1b[15;", {"Unknown"}},
      {"no code page 437 glyph", "\xe2\x82\xac", {"Unknown"}},  // €
      {"snowman", "\xe2\x98\x83x", {"Unknown", "x"}},
      {"stray continuation byte", "\x80q", {"Unknown", "q"}},
      {"broken UTF-8", "\xc3q", {"Unknown", "q"}},
      {"overlong UTF-8", "\xe0\x80\xaf", {"Unknown"}},
      {"Alt with a symbol", "\x1b;", {"Unknown"}},
      {"sequence broken by Enter", "\x1b[1\r", {"Unknown", "Enter"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeAll(c.bytes), c.keys) << c.terminal << " " << testing::PrintToString(c.bytes);
    EXPECT_EQ(decodeByteByByte(c.bytes), c.keys)
        << c.terminal << " a byte a read " << testing::PrintToString(c.bytes);
  }
}

KeyString named(std::string bytes, const char* key) {
  return {std::move(bytes), *keyFromName(key)};
}

// Key strings of real terminfo entries, as infocmp lists them.
const std::vector<KeyString> kSt = {named("\x1b[3~", "Del"), named("\x1b[2~", "Ins"),
                                    named("\x1bOP", "F1"),   named("\x1b[1~", "Home"),
                                    named("\x1b[4~", "End"), named("\x1b[1;5P", "Ctrl-F1")};
const std::vector<KeyString> kCons25 = {  // FreeBSD's console
    named("\x1b[M", "F1"),      named("\x1b[P", "F4"),  named("\x1b[a", "Shift-F3"),
    named("\x1b[k", "Ctrl-F1"), named("\x1b[L", "Ins"), named("\x1b[H", "Home"),
    named("\x7f", "Del")};  // one byte: stays Backspace
const std::vector<KeyString> kVt52 = {named("\x1b"
                                            "A",
                                            "Up"),
                                      named("\x1bP", "F1")};
const std::vector<KeyString> kHp2621 = {named("\x1bp\r", "F1"), named("\x1bq\r", "F2")};

TEST(KeyDecoder, TheTerminalsOwnKeyStringsComeBeforeTheBuiltInTable) {
  const struct {
    const char* terminal;
    const std::vector<KeyString>& strings;
    std::string bytes;
    std::vector<std::string> keys;
  } cases[] = {
      {"st in keypad mode", kSt, "\x1b[3~\x1b[2~", {"Del", "Ins"}},
      {"st outside keypad mode", kSt, "\x1b[P\x1b[4h", {"Del", "Ins"}},
      // Where the entry and the built-in table disagree, the entry wins.
      {"cons25", kCons25, "\x1b[P", {"F4"}},
      {"cons25", kCons25, "\x1b[a", {"Shift-F3"}},  // rxvt's Shift-Up otherwise
      {"cons25", kCons25, "\x1b[M\x1b[k\x1b[L\x1b[H", {"F1", "Ctrl-F1", "Ins", "Home"}},
      {"cons25", kCons25, "\x7f", {"Backspace"}},
      {"cons25, Alt", kCons25, "\x1b\x1b[M\x1b\x1b[L", {"Alt-F1", "Alt-Ins"}},
      {"vt52",
       kVt52,
       "\x1b"
       "A\x1bP\x1b"
       "a",
       {"Up", "F1", "Alt-A"}},
      // What the entry leaves out still comes from the built-in table.
      {"cons25",
       kCons25,
       "\x1b[15;5~\x1bOA\x1b"
       "a",
       {"Ctrl-F5", "Up", "Alt-A"}},
      {"hp2621", kHp2621, "\x1bp\r\x1bq\r", {"F1", "F2"}},
      {"hp2621, nothing after", kHp2621, "\x1bp", {"Alt-P"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeAll(c.bytes, c.strings), c.keys)
        << c.terminal << " " << testing::PrintToString(c.bytes);
    EXPECT_EQ(decodeByteByByte(c.bytes, c.strings), c.keys)
        << c.terminal << " a byte a read " << testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoder, WaitsForTheRestOfATerminalsLongerString) {
  // "ESC p" alone is Alt-P, but hp terminals go on with a CR for F1.
  KeyDecoder d(kHp2621);
  d.feed("\x1bp");
  EXPECT_FALSE(d.hasKey());
  EXPECT_TRUE(d.pending());
  d.feed("\r");
  EXPECT_EQ(namesOf(d), std::vector<std::string>{"F1"});
  d.feed("\x1bp");
  d.expire();
  EXPECT_EQ(namesOf(d), std::vector<std::string>{"Alt-P"});
}

TEST(KeyDecoder, WaitsForTheRestOfASequenceUntilTheDelayExpires) {
  KeyDecoder d;
  d.feed("\x1b");
  EXPECT_FALSE(d.hasKey());
  EXPECT_TRUE(d.pending());
  d.feed("[2");
  d.feed("1;5");
  EXPECT_FALSE(d.hasKey());
  d.feed("~");
  ASSERT_TRUE(d.hasKey());
  EXPECT_EQ(keyName(d.take()), "Ctrl-F10");
  EXPECT_FALSE(d.pending());

  // A UTF-8 character split across two reads is still one key.
  d.feed("\xe2\x95");
  EXPECT_FALSE(d.hasKey());
  d.feed("\x92");
  EXPECT_EQ(keyName(d.take()), "Char-213");  // ╒

  // Esc alone only becomes Esc when the delay runs out.
  d.feed("\x1b");
  EXPECT_FALSE(d.hasKey());
  d.expire();
  EXPECT_EQ(keyName(d.take()), "Esc");
  EXPECT_FALSE(d.pending());
}

// What the decoder keeps of one sequence is bounded, so a sequence that never
// ends costs work in proportion to its length, however it arrives, and the
// keys after it decode as usual.
TEST(KeyDecoder, AnEndlessSequenceCostsLinearWorkAndKeysAfterItStillDecode) {
  constexpr std::size_t kLength = 200'000;
  const std::string body(kLength, '0');
  struct Run {
    const char* what;
    std::string bytes;
    bool expireAfter;
  };
  const Run runs[] = {
      {"unterminated CSI", "\x1b[" + body, true},
      {"unterminated CSI after Alt", "\x1b\x1b[" + body, true},
      {"unterminated SS3", "\x1bO" + body, true},
      {"intermediates without end", "\x1b[" + std::string(kLength, ' '), true},
      {"terminated at last", "\x1b[" + body + "~", false},
  };
  for (const Run& r : runs) {
    KeyDecoder d;
    // In the pieces a terminal read delivers.
    for (std::size_t i = 0; i < r.bytes.size(); i += 256) {
      d.feed(std::string_view(r.bytes).substr(i, 256));
    }
    if (r.expireAfter) d.expire();
    d.feed("a\x1b[21;5~\x1b");
    d.expire();
    std::vector<std::string> names;
    while (d.hasKey()) names.push_back(keyName(d.take()));
    EXPECT_EQ(names, (std::vector<std::string>{"Unknown", "a", "Ctrl-F10", "Esc"})) << r.what;
    EXPECT_LE(d.bytesExamined(), 4 * r.bytes.size()) << r.what;
    EXPECT_FALSE(d.pending()) << r.what;
  }
}

}  // namespace
}  // namespace qx
