/*
 * Runs drawsBlinkSteady over a table of made-up environments, so the result does not depend on the
 * terminal the tests run in.
 */
#include "platform/tty/steady_blink.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace qx {
namespace {

// The last two rows hold the edges: a variable that is present but empty counts as unset, and with
// no variables at all the answer is false.
TEST(SteadyBlink, TheTerminalsThatShowBlinkSteadyByTermOrTheirVariables) {
  const struct {
    std::map<std::string, std::string> env;
    bool steady;
  } cases[] = {
      {{{"TERM", "xterm-kitty"}}, true},
      {{{"TERM", "alacritty"}}, true},
      {{{"TERM", "alacritty-direct"}}, true},
      {{{"TERM", "rxvt-unicode-256color"}}, true},
      // tmux inside them: TERM is tmux's, their variables came along.
      {{{"TERM", "tmux-256color"}, {"KITTY_WINDOW_ID", "1"}}, true},
      {{{"TERM", "screen-256color"}, {"ALACRITTY_SOCKET", "/run/user/1000/Alacritty.sock"}}, true},
      {{{"TERM", "screen"}, {"COLORTERM", "rxvt-xpm"}}, true},
      // Terminals that blink.
      {{{"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}}, false},
      {{{"TERM", "st-256color"}}, false},
      {{{"TERM", "linux"}}, false},
      {{{"TERM", "rxvt"}}, false},
      {{{"KITTY_WINDOW_ID", ""}}, false},
      {{}, false},
  };
  for (const auto& c : cases) {
    // Answers null for an absent name, as getenv does; the text belongs to the table's map, which
    // outlives the call.
    auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    // Names the failing row by its variables.
    std::string shown;
    for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
    EXPECT_EQ(drawsBlinkSteady(env), c.steady) << shown;
  }
}

}  // namespace
}  // namespace qx
