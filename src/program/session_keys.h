// The keys a whole headless session types, as key scripts: every key the
// main screen dispatches without --alt-keys, the keys of the fields and the
// title editor, and a few that mean nothing there. A byte of a session picks
// one by its index, so this order is part of the session format that the
// session fuzzer's seed corpus and tools/session_replay.cc read: it stays
// as it is. A key a new command brings needs no line here: sessionKeys()
// puts it after these. The replay is built at older commits too, with this
// file copied beside it (scripts/trace_compare --help), so it includes only
// what those commits have.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key.h"

namespace qx {

inline constexpr std::string_view kSessionKeys[] = {
    "<Esc>",   "<Enter>",  "<Tab>",     "<Backspace>", "<Left>",  "<Right>", "<Up>",    "<Down>",
    "<PgUp>",  "<PgDn>",   "<Home>",    "<End>",       "<Ins>",   "<Del>",   "<F1>",    "<F2>",
    "<F10>",   "<Alt-F1>", "<Ctrl-F5>", "<Ctrl-F10>",  "<Alt-A>", "<Alt-C>", "<Alt-D>", "<Alt-F>",
    "<Alt-J>", "<Alt-O>",  "<Alt-S>",   "<Alt-T>",     "<Alt-X>", "0",       "1",       "2",
    "3",       "4",        "5",         "6",           "7",       "8",       "9",       "N",
    "D",       "C",        "J",         "A",           "O",       "T",       "S",       "X",
    "Y",       "n",        "y",         "x",           "-",       "/",       ":",       " ",
};

// A key as the list above writes it: a printable character as itself, any
// other key by its name in angle brackets.
inline std::string sessionKeyScript(Key key) {
  std::string name = keyName(key);
  return name.size() == 1 && name != "<" ? name : "<" + name + ">";
}

// The keys a session picks from: the list above, then, in the table's
// order, each key and Alt-letter of the key table's rows (keyCommands())
// that the list lacks. A replay built at a commit from before the key table
// passes no rows.
template <class Rows>
std::vector<std::string> sessionKeys(const Rows& keyTable) {
  std::vector<std::string> keys(std::begin(kSessionKeys), std::end(kSessionKeys));
  for (const auto& row : keyTable) {
    for (Key key : {row.key, row.altLetter}) {
      if (key.isNone()) continue;
      std::string script = sessionKeyScript(key);
      if (std::find(keys.begin(), keys.end(), script) == keys.end()) keys.push_back(script);
    }
  }
  return keys;
}

}  // namespace qx
