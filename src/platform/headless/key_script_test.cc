/*
 * Checks the script notation by turning parsed keys back into names, which makes a failure
 * readable, and by feeding it malformed scripts that must throw.
 */
#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace qx {
namespace {

// Joins the names with bars, so "a B7" gives "a| |B|7" and the space remains visible.
std::string namesOf(std::string_view script) {
  std::string out;
  for (Key k : parseKeyScript(script)) out += (out.empty() ? "" : "|") + keyName(k);
  return out;
}

TEST(KeyScript, TextAsItStandsAndKeysByTheirNames) {
  const struct {
    std::string_view script;
    std::string_view keys;  // by keyName(), between bars
  } cases[] = {
      {"", ""},
      {"a B7", "a| |B|7"},
      {"07<Left><Enter>", "0|7|Left|Enter"},
      {"<Ctrl-F5>my<Esc>", "Ctrl-F5|m|y|Esc"},
      {"<Alt-f><Alt-F>", "Alt-F|Alt-F"},
      {"<Backspace><Tab><Ctrl-@><Ctrl-C>", "Backspace|Tab|Ctrl-@|Ctrl-C"},
      {"<Char-200><Ext-200><Unknown>", "Char-200|Ext-200|Unknown"},
      // The brackets themselves, as keys named by their one character.
      {"<<><>>", "<|>"},
      {"a>b", "a|>|b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(namesOf(c.script), c.keys);
  }
}

// "<>" fails for want of a closing bracket, because the search starts after the name's first
// character. "<esc>" shows that case counts there, though "<Alt-f>" is accepted above.
TEST(KeyScript, AMistakeIsRefusedNotTyped) {
  for (std::string_view script : {"<", "a<Esc", "<>", "<Nope>", "<none>", "<esc>", "x<F13>y"}) {
    SCOPED_TRACE(script);
    EXPECT_THROW(parseKeyScript(script), std::invalid_argument);
  }
}

}  // namespace
}  // namespace qx
