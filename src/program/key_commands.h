// The main screen's key commands, one row each: the keys that run the
// command, the command, its name as a log or a test prints it, and which of
// its keys the help legend shows. The dispatch and the keys a headless
// session types (program/session_keys.h) are made from this table, and tests
// hold to it the help legend, the README's key table and the manual's KEYS.
// Adding a command is a row here, the command in its own file, and those
// three texts.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "commands/resume.h"
#include "context/app.h"
#include "platform/key.h"

namespace qx {

using Command = Resume (*)(App&);

// The key the help legend shows for a command: none (N and Esc, which the
// hint line shows), the key itself, or the Alt-letter (the legend leaves
// out the plain letters).
enum class InLegend : std::uint8_t { none, key, altLetter };

struct KeyCommand {
  std::string_view name;
  // An extended key, or an upper-case character; its small letter is the
  // same key.
  Key key;
  // The Alt-letter that means the same as the character, or no key.
  Key altLetter;
  // The second binding of --alt-keys, for a key that desktops and consoles
  // take before the program sees it; or no key.
  Key secondKey;
  Command run;
  InLegend legend;
};

std::span<const KeyCommand> keyCommands();

// The row whose command the key runs (its second bindings only with
// --alt-keys), or null: a key without a command.
const KeyCommand* commandForKey(Key key, bool altKeys);

}  // namespace qx
