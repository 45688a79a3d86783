// The options of `qxcal [OPTION]... [ARGUMENT]` and where the settings live.
// Options may stand anywhere, as --name=value or --name value; "--" ends
// them. The other words, joined by single blanks, are the calendar's one
// command-line argument.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qx {

struct Options {
  std::optional<std::string> start;  // "YYYY-MM-DD[ HH:MM:SS]"
  bool systemClock = false;          // --clock=system
  std::string sound = "auto";        // auto, alsa, pcspkr, none
  std::optional<std::string> soundLog;
  std::optional<std::string> configDir;
  bool help = false;
  bool version = false;
  std::string argument;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the words were understood
};

ParsedOptions parseOptions(const std::vector<std::string>& words);
std::string usageText();

// --config-dir, else $QXCAL_CONFIG_DIR, else $XDG_CONFIG_HOME/qxcal, else
// ~/.config/qxcal; empty when none can be found.
std::string configDirectory(const Options& options,
                            const std::function<const char*(const char*)>& env);

}  // namespace qx
