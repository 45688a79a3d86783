#include "platform/tty/key_decoder.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/cp437.h"
#include "platform/key_modifiers.h"

namespace qx {
namespace {

constexpr char kEsc = '\x1b';

using modifier::kAlt;
using modifier::kCtrl;
using modifier::kShift;

Key unknown() { return Key::extended(scan::kUnknown); }

// A decoded sequence: a key that takes modifiers, or a key as it stands.
struct Decoded {
  std::optional<BaseKey> base;
  int mods = 0;
  Key key = unknown();

  // An ESC in front of the sequence adds Alt where the PC has such a key.
  Key keyWith(int extra) const {
    if (base) return withModifiers(*base, mods | extra);
    return extra ? unknown() : key;
  }
};

Decoded keyOf(BaseKey b, int mods) { return Decoded{b, mods, {}}; }
Decoded plainKey(Key k) { return Decoded{std::nullopt, 0, k}; }
Decoded noKey() { return Decoded{}; }

std::optional<std::uint8_t> navigationByLetter(char c) {
  switch (c) {
    case 'A':
      return scan::kUp;
    case 'B':
      return scan::kDown;
    case 'C':
      return scan::kRight;
    case 'D':
      return scan::kLeft;
    case 'H':
      return scan::kHome;
    case 'F':
      return scan::kEnd;
    default:
      return std::nullopt;
  }
}

// The numbers of "CSI n ~": the VT220 editing block and the function keys,
// with rxvt's and the Linux console's Shift-F3..F10 above F12.
std::optional<BaseKey> tildeKey(int n, int& mods) {
  switch (n) {
    case 1:
    case 7:
      return BaseKey{0, scan::kHome};
    case 2:
      return BaseKey{0, scan::kIns};
    case 3:
      return BaseKey{0, scan::kDel};
    case 4:
    case 8:
      return BaseKey{0, scan::kEnd};
    case 5:
      return BaseKey{0, scan::kPgUp};
    case 6:
      return BaseKey{0, scan::kPgDn};
    default:
      break;
  }
  if (n >= 11 && n <= 15) return BaseKey{n - 10, 0};
  if (n >= 17 && n <= 21) return BaseKey{n - 11, 0};
  if (n == 23 || n == 24) return BaseKey{n - 12, 0};
  constexpr std::array<int, 8> kShifted = {25, 26, 28, 29, 31, 32, 33, 34};
  for (std::size_t i = 0; i < kShifted.size(); ++i) {
    if (kShifted[i] == n) {
      mods |= kShift;
      return BaseKey{static_cast<int>(i) + 3, 0};
    }
  }
  return std::nullopt;
}

// Splits "15;5" into numbers; nullopt for private or malformed parameters.
std::optional<std::vector<int>> parseParams(std::string_view p) {
  std::vector<int> out{0};
  bool any = false;
  for (char c : p) {
    if (c == ';') {
      out.push_back(0);
    } else if (c >= '0' && c <= '9') {
      out.back() = out.back() * 10 + (c - '0');
      if (out.back() > 9999) return std::nullopt;
      any = true;
    } else {
      return std::nullopt;
    }
  }
  if (!any && p.empty()) out.clear();
  return out;
}

// xterm's modifier parameter is 1 + a bit set of Shift, Alt and Ctrl.
int modifiersOf(int parameter) { return parameter > 1 ? (parameter - 1) & 7 : 0; }

Decoded decodeCsi(std::string_view params, char final) {
  auto numbers = parseParams(params);
  if (!numbers || numbers->size() > 2) return noKey();
  const std::vector<int>& n = *numbers;
  int mods = n.size() == 2 ? modifiersOf(n[1]) : 0;
  // st outside keypad-transmit mode sends ESC [ P for Del and ESC [ 4 h for
  // Ins, the editing commands of those names, and most terminfo entries
  // that list these strings list them as those keys. No terminal measured
  // sends a bare ESC [ P for F1 (xterm's F1 with modifiers has parameters);
  // the few entries that do (FreeBSD's console has it as F4) are read from
  // terminfo first.
  if (final == 'P' && n.empty()) return keyOf(BaseKey{0, scan::kDel}, 0);
  if (final == 'h' && n.size() == 1 && n[0] == 4) return keyOf(BaseKey{0, scan::kIns}, 0);
  if (auto nav = navigationByLetter(final)) {
    if (!n.empty() && n[0] > 1) return noKey();
    return keyOf(BaseKey{0, *nav}, mods);
  }
  if (final >= 'P' && final <= 'S') {
    if (!n.empty() && n[0] > 1) return noKey();
    return keyOf(BaseKey{final - 'P' + 1, 0}, mods);
  }
  if (final >= 'a' && final <= 'd' && n.empty()) {  // rxvt Shift-arrows
    return keyOf(BaseKey{0, *navigationByLetter(static_cast<char>(final - 32))}, kShift);
  }
  if (final == 'Z' && n.empty()) return plainKey(Key::extended(scan::kShiftTab));
  if ((final == '~' || final == '^' || final == '$' || final == '@') && !n.empty()) {
    if (final == '^') mods |= kCtrl;
    if (final == '$') mods |= kShift;
    if (final == '@') mods |= kCtrl | kShift;
    if (auto base = tildeKey(n[0], mods)) return keyOf(*base, mods);
  }
  return noKey();
}

Decoded decodeSs3(std::string_view params, char final) {
  auto numbers = parseParams(params);
  if (!numbers || numbers->size() > 2) return noKey();
  // Old VTE sent the modifier alone ("ESC O 3 P") or after a 1 ("ESC O 1;3 P").
  int mods = numbers->empty() ? 0 : modifiersOf(numbers->back());
  if (auto nav = navigationByLetter(final)) return keyOf(BaseKey{0, *nav}, mods);
  if (final >= 'P' && final <= 'S') return keyOf(BaseKey{final - 'P' + 1, 0}, mods);
  if (!numbers->empty()) return noKey();
  if (final >= 'a' && final <= 'd') {  // rxvt Ctrl-arrows
    return keyOf(BaseKey{0, *navigationByLetter(static_cast<char>(final - 32))}, kCtrl);
  }
  // The numeric keypad in application mode types what its keys are labelled.
  if (final == 'M') return plainKey(Key::character(ch::kEnter));
  if (final == 'X') return plainKey(Key::character('='));
  if (final >= 'j' && final <= 'y') {
    constexpr std::string_view kPad = "*+,-./0123456789";
    return plainKey(Key::character(static_cast<std::uint8_t>(kPad[final - 'j'])));
  }
  return noKey();
}

// One step of the parser: more bytes needed, or `length` bytes make `key`.
// An overlong sequence makes its key from the first bytes and has the rest
// of it, up to and with its final byte, dropped as it comes.
struct Step {
  bool needMore = false;
  std::size_t length = 0;
  Key key;
  bool dropRest = false;
};

constexpr Step needMore() { return Step{true, 0, {}}; }
Step emit(std::size_t length, Key key) { return Step{false, length, key}; }
Step loneEsc() { return emit(1, Key::character(ch::kEsc)); }

bool inRange(char c, int lo, int hi) {
  auto u = static_cast<unsigned char>(c);
  return u >= lo && u <= hi;
}

// The longest sequence of a key is 13 bytes (ESC ESC [ 9999;9999 ~) and the
// terminal's own reports stay within 32. Past this a sequence means no key
// whatever follows, so the parser stops looking there: each byte is then
// looked at a bounded number of times, and a sequence that never ends costs
// time in proportion to its length, not to its square.
constexpr std::size_t kMaxSequenceBytes = 64;

// A CSI or SS3 sequence starting at b[0] == ESC, b[1] '[' or 'O'. `alt` is
// added to its modifiers (an ESC came before it).
Step parseSequence(std::string_view b, bool final, int alt) {
  bool csi = b[1] == '[';
  if (csi && b.size() > 2 && b[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (b.size() < 4) return final ? emit(b.size(), unknown()) : needMore();
    char f = b[3];
    if (f < 'A' || f > 'E') return emit(4, unknown());
    return emit(4, keyOf(BaseKey{f - 'A' + 1, 0}, 0).keyWith(alt));
  }
  std::size_t i = 2;
  auto skip = [&](int lo, int hi) {
    while (i < b.size() && i < kMaxSequenceBytes && inRange(b[i], lo, hi)) ++i;
  };
  skip(0x30, 0x3F);
  std::size_t paramsEnd = i;
  // rxvt ends shifted keys with '$', which ECMA-48 counts as an intermediate.
  bool rxvtShift = csi && i < b.size() && b[i] == '$' && paramsEnd > 2;
  if (!rxvtShift) skip(0x20, 0x2F);
  if (i >= kMaxSequenceBytes) return Step{false, i, unknown(), true};
  if (i >= b.size()) {
    if (!final) return needMore();
    // Cut off: "ESC O" alone is Alt-O; anything longer means no key.
    if (!csi && b.size() == 2 && !alt) return emit(2, *keyFromName("Alt-O"));
    return emit(b.size(), unknown());
  }
  if (!rxvtShift && !inRange(b[i], 0x40, 0x7E)) {
    // Not a sequence after all. "ESC O" before a control character is Alt-O;
    // otherwise what was read means no key, and the byte that broke it is
    // decoded on its own.
    if (!csi && i == 2 && !alt) return emit(2, *keyFromName("Alt-O"));
    return emit(i, unknown());
  }
  if (i != paramsEnd && !rxvtShift) return emit(i + 1, unknown());
  std::string_view params = b.substr(2, paramsEnd - 2);
  Decoded d = csi ? decodeCsi(params, b[i]) : decodeSs3(params, b[i]);
  return emit(i + 1, d.keyWith(alt));
}

int utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// One UTF-8 character is one key: its code page 437 code, or unknown.
Step parseUtf8(std::string_view b, bool final) {
  int len = utf8Length(static_cast<unsigned char>(b[0]));
  if (len == 0) return emit(1, unknown());
  char32_t cp = static_cast<unsigned char>(b[0]) & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    if (static_cast<std::size_t>(k) >= b.size()) {
      return final ? emit(b.size(), unknown()) : needMore();
    }
    if (!inRange(b[k], 0x80, 0xBF)) return emit(k, unknown());
    cp = (cp << 6) | (static_cast<unsigned char>(b[k]) & 0x3F);
  }
  bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
  auto code = unicodeToCp437(cp);
  if (overlong || !code || *code < 0x80) return emit(len, unknown());
  return emit(len, Key::character(*code));
}

Step parsePlain(unsigned char c) {
  switch (c) {
    case 0x00:
      return emit(1, Key::extended(scan::kCtrl2));  // the PC's Ctrl-@
    case 0x7F:
    case 0x08:
      return emit(1, Key::character(ch::kBackspace));
    case '\r':
    case '\n':
      return emit(1, Key::character(ch::kEnter));
    default:
      return emit(1, Key::character(c));
  }
}

// The longest of the terminal's strings that `b` starts with, and whether
// `b` is the start of a longer one, so that more bytes may make it.
struct TerminalMatch {
  const KeyString* found = nullptr;
  bool couldGrow = false;
};

TerminalMatch matchTerminal(const std::vector<KeyString>& strings, std::string_view b) {
  TerminalMatch m;
  for (const KeyString& s : strings) {
    if (b.starts_with(s.bytes)) {
      if (!m.found || s.bytes.size() > m.found->bytes.size()) m.found = &s;
    } else if (std::string_view(s.bytes).starts_with(b)) {
      m.couldGrow = true;
    }
  }
  return m;
}

Step parseOne(std::string_view b, bool final, const std::vector<KeyString>& terminal) {
  unsigned char c0 = static_cast<unsigned char>(b[0]);
  if (c0 >= 0x80) return parseUtf8(b, final);
  if (c0 != kEsc) return parsePlain(c0);
  if (TerminalMatch m = matchTerminal(terminal, b); m.couldGrow && !final) {
    return needMore();
  } else if (m.found) {
    return emit(m.found->bytes.size(), m.found->key);
  }
  if (b.size() == 1) return final ? loneEsc() : needMore();
  unsigned char c1 = static_cast<unsigned char>(b[1]);
  if (c1 == '[' || c1 == 'O') return parseSequence(b, final, 0);
  if (c1 == kEsc) {
    // ESC before a whole sequence is Alt with that key (rxvt's Alt-F1);
    // before anything else it is an Esc of its own.
    if (b.size() == 2) return final ? loneEsc() : needMore();
    if (TerminalMatch m = matchTerminal(terminal, b.substr(1)); m.couldGrow && !final) {
      return needMore();
    } else if (m.found) {
      auto base = baseOf(m.found->key);
      return emit(m.found->bytes.size() + 1, base ? withModifiers(*base, kAlt) : unknown());
    }
    unsigned char c2 = static_cast<unsigned char>(b[2]);
    if (c2 != '[' && c2 != 'O') return loneEsc();
    Step inner = parseSequence(b.substr(1), final, kAlt);
    if (inner.needMore) return inner;
    if (c2 == 'O' && inner.length == 2) return loneEsc();  // Esc, then Alt-O
    ++inner.length;
    return inner;
  }
  if (c1 >= 0x80) return loneEsc();
  return emit(2, altCharacter(c1));
}

}  // namespace

KeyDecoder::KeyDecoder(std::vector<KeyString> terminalKeys) {
  for (KeyString& s : terminalKeys) {
    if (s.bytes.size() >= 2 && s.bytes[0] == kEsc && !s.key.isNone()) {
      terminalKeys_.push_back(std::move(s));
    }
  }
}

void KeyDecoder::feed(std::string_view bytes) {
  buffer_.append(bytes);
  decode(false);
}

void KeyDecoder::expire() { decode(true); }

void KeyDecoder::decode(bool final) {
  std::size_t pos = 0;
  while (pos < buffer_.size()) {
    if (dropping_) {
      // The rest of an overlong sequence: its parameter and intermediate
      // bytes, then its final byte; anything else ends it and is a key.
      char c = buffer_[pos];
      ++examined_;
      if (inRange(c, 0x20, 0x3F)) {
        ++pos;
        continue;
      }
      dropping_ = false;
      if (inRange(c, 0x40, 0x7E)) ++pos;
      continue;
    }
    std::string_view rest = std::string_view(buffer_).substr(pos);
    Step s = parseOne(rest, final, terminalKeys_);
    // A step that needs more has read all there is; one that ends has read
    // at most the byte after its own.
    examined_ += s.needMore ? rest.size() : std::min(s.length + 1, rest.size());
    if (s.needMore) break;
    keys_.push_back(s.key);
    pos += s.length;
    dropping_ = s.dropRest;
  }
  buffer_.erase(0, pos);
  // A pause ends an overlong sequence too, so a key typed after it is read.
  if (final) dropping_ = false;
}

Key KeyDecoder::take() {
  if (keys_.empty()) return Key{};
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

}  // namespace qx
