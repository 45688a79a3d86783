// The options of `qxcal [OPTION]... [ARGUMENT]` and where the settings live.
// The words are read with glibc's getopt_long: options may stand anywhere,
// long ones as --name=value or --name value and abbreviated to any unique
// beginning, short ones as -x value or -xvalue; "--" ends them. The other
// words, joined by single blanks, are the calendar's one command-line
// argument. Every option is one row of the table in command_line.cc, which
// the parser, --help and the tests all read.
//
// parseOptions takes plain words rather than argv, so that options from
// another place (a variable of the environment, split into words) go through
// the same rules and name that place in their messages.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

struct Options {
  std::optional<std::string> start;  // "YYYY-MM-DD[ HH:MM:SS]"
  bool systemClock = false;          // --clock=system
  std::string sound = "auto";        // auto, alsa, pcspkr, none
  std::optional<std::string> soundLog;
  std::optional<std::string> configDir;
  bool altKeys = false;
  std::string blink = "auto";        // auto, terminal, soft
  std::string palette = "terminal";  // terminal, vga, mono
  bool paletteChosen = false;        // given, so NO_COLOR has no say
  bool help = false;
  bool version = false;
  std::string argument;
};

struct ParsedOptions {
  Options options;
  // Empty when the words were understood; else one line saying what is
  // wrong, without the program's name.
  std::string error;
};

// One option. `value` is what --help shows after "=" (nullptr for a switch);
// `apply` stores a value (or the switch) into the options and returns what
// is wrong with the value, or an empty text.
struct OptionRow {
  const char* name;
  char shortName;  // 0 when the option has no short form
  const char* value;
  const char* help;  // lines separated by '\n'
  std::string (*apply)(Options&, std::string_view value);
};

std::span<const OptionRow> optionTable();

// `source` names where the words come from in error messages ("" for the
// command line itself); `base` holds the options already in force, which the
// words then change.
ParsedOptions parseOptions(const std::vector<std::string>& words, std::string_view source = {},
                           Options base = {});

// What --help prints.
std::string usageText();
// What stands under an error about the words: where to read more.
inline constexpr const char* kHelpHint = "Try 'qxcal --help'.";

// --config-dir, else $QXCAL_CONFIG_DIR, else $XDG_CONFIG_HOME/qxcal, else
// ~/.config/qxcal; empty when none can be found.
std::string configDirectory(const Options& options,
                            const std::function<const char*(const char*)>& env);

}  // namespace qx
