// The keys a whole headless session types, as key scripts: every key the
// main screen dispatches without --alt-keys, the keys of the fields and the
// title editor, and a few that mean nothing there. A byte of a session picks
// one by its index, so this order is part of the session format that the
// session fuzzer's seed corpus and tools/session_replay.cc read: it stays
// as it is, and a key joins at the end. The replay is built at older commits
// too, with this file copied beside it (scripts/trace_compare --help), so it
// includes nothing.
#pragma once

#include <string_view>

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

}  // namespace qx
