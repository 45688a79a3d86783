/*
 * Translates between keys and their names in both directions. Codes that lie in runs (Alt with a
 * letter, F1 to F10, Alt-1 to Alt-9) are worked out by arithmetic, and the rest come from a table.
 * keyFromName leans on keyName for most extended keys, so a name added there can be read back
 * without a second table.
 */
#include "platform/key.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace qx {
namespace {

struct NamedScan {
  std::uint8_t scan;
  std::string_view name;
};

// Letters on the PC keyboard in scan-code order, for the Alt+letter codes.
constexpr std::string_view kQwertyRow1 = "QWERTYUIOP";  // 16..25
constexpr std::string_view kQwertyRow2 = "ASDFGHJKL";   // 30..38
constexpr std::string_view kQwertyRow3 = "ZXCVBNM";     // 44..50

// Keys outside the computed runs, searched last by keyName. Alt-0 stands here because the digit
// run counts up from 1 and would call it Alt-10.
constexpr std::array kNamedScans = {
    NamedScan{scan::kHome, "Home"},
    NamedScan{scan::kUp, "Up"},
    NamedScan{scan::kPgUp, "PgUp"},
    NamedScan{scan::kLeft, "Left"},
    NamedScan{scan::kRight, "Right"},
    NamedScan{scan::kEnd, "End"},
    NamedScan{scan::kDown, "Down"},
    NamedScan{scan::kPgDn, "PgDn"},
    NamedScan{scan::kIns, "Ins"},
    NamedScan{scan::kDel, "Del"},
    NamedScan{scan::kF11, "F11"},
    NamedScan{scan::kF12, "F12"},
    NamedScan{scan::kShiftF11, "Shift-F11"},
    NamedScan{scan::kShiftF12, "Shift-F12"},
    NamedScan{scan::kCtrlF11, "Ctrl-F11"},
    NamedScan{scan::kCtrlF12, "Ctrl-F12"},
    NamedScan{scan::kAltF11, "Alt-F11"},
    NamedScan{scan::kAltF12, "Alt-F12"},
    NamedScan{scan::kCtrlHome, "Ctrl-Home"},
    NamedScan{scan::kCtrlUp, "Ctrl-Up"},
    NamedScan{scan::kCtrlPgUp, "Ctrl-PgUp"},
    NamedScan{scan::kCtrlLeft, "Ctrl-Left"},
    NamedScan{scan::kCtrlRight, "Ctrl-Right"},
    NamedScan{scan::kCtrlEnd, "Ctrl-End"},
    NamedScan{scan::kCtrlDown, "Ctrl-Down"},
    NamedScan{scan::kCtrlPgDn, "Ctrl-PgDn"},
    NamedScan{scan::kCtrlIns, "Ctrl-Ins"},
    NamedScan{scan::kCtrlDel, "Ctrl-Del"},
    NamedScan{scan::kAltHome, "Alt-Home"},
    NamedScan{scan::kAltUp, "Alt-Up"},
    NamedScan{scan::kAltPgUp, "Alt-PgUp"},
    NamedScan{scan::kAltLeft, "Alt-Left"},
    NamedScan{scan::kAltRight, "Alt-Right"},
    NamedScan{scan::kAltEnd, "Alt-End"},
    NamedScan{scan::kAltDown, "Alt-Down"},
    NamedScan{scan::kAltPgDn, "Alt-PgDn"},
    NamedScan{scan::kAltIns, "Alt-Ins"},
    NamedScan{scan::kAltDel, "Alt-Del"},
    NamedScan{scan::kAlt0, "Alt-0"},
    NamedScan{scan::kAltMinus, "Alt--"},
    NamedScan{scan::kAltEquals, "Alt-="},
    NamedScan{scan::kAltBackspace, "Alt-Backspace"},
    NamedScan{scan::kAltEnter, "Alt-Enter"},
    NamedScan{scan::kAltTab, "Alt-Tab"},
    NamedScan{scan::kShiftTab, "Shift-Tab"},
    NamedScan{scan::kCtrl2, "Ctrl-2"},
    NamedScan{scan::kUnknown, "Unknown"},
};

// The offset into a row is the code less the row's first code: 32 - 30 = 2 gives D. Codes between
// the rows give nullopt, which lets keyName go on to other names, such as Alt-Enter for 28.
std::optional<char> altLetter(std::uint8_t s) {
  if (s >= 16 && s <= 25) return kQwertyRow1[s - 16];
  if (s >= 30 && s <= 38) return kQwertyRow2[s - 30];
  if (s >= 44 && s <= 50) return kQwertyRow3[s - 44];
  return std::nullopt;
}

// The inverse of altLetter, for either case: d becomes D, found at place 2 of the second row, so
// 30 + 2 = 32.
std::optional<std::uint8_t> altScanOf(char letter) {
  char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (auto p = kQwertyRow1.find(up); p != std::string_view::npos) return 16 + p;
  if (auto p = kQwertyRow2.find(up); p != std::string_view::npos) return 30 + p;
  if (auto p = kQwertyRow3.find(up); p != std::string_view::npos) return 44 + p;
  return std::nullopt;
}

// Each run holds ten consecutive codes, so Ctrl-F5 comes from 98 - 94 + 1 = 5. An empty string
// means the code is in none of the runs; F11 and F12 are left to the table.
std::string functionKeyName(std::uint8_t s) {
  struct Range {
    std::uint8_t first;
    std::string_view prefix;
  };
  for (Range r : {Range{scan::kF1, ""}, Range{scan::kShiftF1, "Shift-"},
                  Range{scan::kCtrlF1, "Ctrl-"}, Range{scan::kAltF1, "Alt-"}}) {
    if (s >= r.first && s < r.first + 10) {
      return std::string(r.prefix) + "F" + std::to_string(s - r.first + 1);
    }
  }
  return {};
}

}  // namespace

std::string keyName(Key key) {
  if (key.isNone()) return "none";
  if (key.isCharacter()) {
    // These four must be picked out before the control-code rule below, which would call Enter
    // Ctrl-M and Esc Ctrl-[.
    switch (key.code) {
      case ch::kEsc:
        return "Esc";
      case ch::kEnter:
        return "Enter";
      case ch::kTab:
        return "Tab";
      case ch::kBackspace:
        return "Backspace";
      default:
        break;
    }
    // Control codes sit 64 below their letters: code 3 plus '@' (64) is 67, C.
    if (key.code < 32) return "Ctrl-" + std::string(1, static_cast<char>('@' + key.code));
    if (key.code < 127) return std::string(1, static_cast<char>(key.code));
    char buf[16];
    std::snprintf(buf, sizeof buf, "Char-%d", key.code);
    return buf;
  }
  if (auto letter = altLetter(key.code)) return std::string("Alt-") + *letter;
  if (auto f = functionKeyName(key.code); !f.empty()) return f;
  if (key.code >= scan::kAlt1 && key.code < scan::kAlt0) {
    return "Alt-" + std::to_string(key.code - scan::kAlt1 + 1);
  }
  for (const NamedScan& n : kNamedScans) {
    if (n.scan == key.code) return std::string(n.name);
  }
  return "Ext-" + std::to_string(key.code);
}

// Tries the special forms first and the search over scan codes after them. Some keys answer to two
// names: Ctrl-M and Enter both give character 13.
std::optional<Key> keyFromName(std::string_view name) {
  if (name.size() == 1) return Key::character(static_cast<std::uint8_t>(name[0]));
  if (name == "none") return Key{};
  if (name == "Esc") return Key::character(ch::kEsc);
  if (name == "Enter") return Key::character(ch::kEnter);
  if (name == "Tab") return Key::character(ch::kTab);
  if (name == "Backspace") return Key::character(ch::kBackspace);
  // The range '@' to '_' covers codes 0 to 31. Ctrl-2 has the same length but falls outside it, so
  // it goes on to the search and comes back as an extended key.
  if (name.size() == 6 && name.substr(0, 5) == "Ctrl-" && name[5] >= '@' && name[5] <= '_') {
    return Key::character(static_cast<std::uint8_t>(name[5] - '@'));
  }
  if (name.size() == 5 && name.substr(0, 4) == "Alt-") {
    // A digit or sign after Alt- has no letter code, so names such as Alt-1 and Alt-- fall through
    // to the search.
    if (auto s = altScanOf(name[4])) return Key::extended(*s);
  }
  // Asks keyName for the name of each scan code until one matches, which also finds numbered names
  // such as Ext-200. The counter is an int because a byte would wrap before reaching 256.
  for (int s = 0; s < 256; ++s) {
    Key k = Key::extended(static_cast<std::uint8_t>(s));
    if (!altLetter(k.code) && keyName(k) == name) return k;
  }
  if (name.substr(0, 5) == "Char-") return Key::character(std::stoi(std::string(name.substr(5))));
  return std::nullopt;
}

}  // namespace qx
