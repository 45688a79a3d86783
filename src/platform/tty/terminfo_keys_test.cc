#include "platform/tty/terminfo_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace qx {
namespace {

using Entry = std::map<std::string, std::string>;

// "bytes=key" for each string taken, in order.
std::vector<std::string> taken(const Entry& entry) {
  auto strings = terminfoKeyStrings([&](const char* name) {
    auto it = entry.find(name);
    return it == entry.end() ? std::string() : it->second;
  });
  std::vector<std::string> out;
  for (const KeyString& s : strings) out.push_back(s.bytes.substr(1) + "=" + keyName(s.key));
  return out;
}

TEST(TerminfoKeys, TheEditingKeysAndTwelveFunctionKeys) {
  // Parts of st-256color; ESC is left off in what comes back.
  Entry st = {{"kdch1", "\x1b[3~"}, {"kich1", "\x1b[2~"}, {"khome", "\x1b[1~"}, {"kend", "\x1b[4~"},
              {"kpp", "\x1b[5~"},   {"knp", "\x1b[6~"},   {"kcuu1", "\x1bOA"},  {"kcub1", "\x1bOD"},
              {"kf1", "\x1bOP"},    {"kf12", "\x1b[24~"}, {"kbs", "\x7f"},      {"kent", "\x1bOM"}};
  EXPECT_EQ(taken(st),
            (std::vector<std::string>{"OA=Up", "OD=Left", "[1~=Home", "[4~=End", "[5~=PgUp",
                                      "[6~=PgDn", "[2~=Ins", "[3~=Del", "OP=F1", "[24~=F12"}));
}

TEST(TerminfoKeys, ModifiedFunctionKeysOnlyWhereTheEntryCountsTwelveAModifier) {
  // xterm's numbering: kf13 Shift-F1, kf25 Ctrl-F1, kf37 Ctrl-Shift-F1,
  // kf49 Alt-F1, kf61 Alt-Shift-F1.
  Entry xterm = {{"kf13", "\x1b[1;2P"},  {"kf21", "\x1b[19;2~"}, {"kf24", "\x1b[24;2~"},
                 {"kf29", "\x1b[15;5~"}, {"kf34", "\x1b[21;5~"}, {"kf36", "\x1b[24;5~"},
                 {"kf37", "\x1b[1;6P"},  {"kf49", "\x1b[1;3P"},  {"kf58", "\x1b[21;3~"},
                 {"kf61", "\x1b[1;4P"},  {"kf63", "\x1b[1;4R"}};
  EXPECT_EQ(taken(xterm),
            (std::vector<std::string>{"[1;2P=Shift-F1", "[19;2~=Shift-F9", "[24;2~=Shift-F12",
                                      "[15;5~=Ctrl-F5", "[21;5~=Ctrl-F10", "[24;5~=Ctrl-F12",
                                      "[1;6P=Ctrl-F1", "[1;3P=Alt-F1", "[21;3~=Alt-F10",
                                      "[1;4P=Alt-F1", "[1;4R=Alt-F3"}));
  // rxvt-unicode stops at kf20: its kf13 is Shift-F3 as rxvt numbers keys,
  // which the built-in table knows; read as xterm's it would be Shift-F1.
  Entry rxvt = {{"kf1", "\x1b[11~"}, {"kf13", "\x1b[25~"}, {"kf20", "\x1b[34~"}};
  EXPECT_EQ(taken(rxvt), std::vector<std::string>{"[11~=F1"});
}

}  // namespace
}  // namespace qx
