/*
 * Turns the command-line words into an Options value and picks the settings directory from it.
 * parseOptions walks the words once, storing options as they come and setting the other words
 * aside; the first mistake ends the walk with an error text, so a caller must check error before
 * using the options. configDirectory takes the first usable source and reads the environment
 * through the function it is given, which lets tests supply their own.
 */
#include "platform/terminal/command_line.h"

#include <pwd.h>
#include <unistd.h>

namespace qx {

// The defaults named here repeat the initial values in Options, and the last lines repeat the
// order in configDirectory; they have to change together.
std::string usageText() {
  return "Usage: qxcal [OPTION]... [ARGUMENT]\n"
         "A full-screen desk calendar for an 80 x 25 terminal.\n"
         "\n"
         "ARGUMENT: A:hh:mm sets the alarm (a trailing * also silences the tune),\n"
         "* silences the December tune, a date (mm-dd-yy) shows that date.\n"
         "\n"
         "  --start=\"YYYY-MM-DD[ HH:MM:SS]\"  start the calendar's clock there\n"
         "  --clock=program|system          the date and time commands set the\n"
         "                                  calendar's own clock (default) or the\n"
         "                                  machine's (needs the right to)\n"
         "  --sound=auto|alsa|pcspkr|none   where tones sound (default auto)\n"
         "  --sound-log=FILE                append a line for every sound to FILE\n"
         "  --config-dir=DIR                the directory of the settings file\n"
         "  --help                          show this help and exit\n"
         "  --version                       show the version and exit\n"
         "\n"
         "Settings: --config-dir, else $QXCAL_CONFIG_DIR, else\n"
         "$XDG_CONFIG_HOME/qxcal, else ~/.config/qxcal.\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& words) {
  ParsedOptions out;
  Options& o = out.options;
  std::vector<std::string> argument;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    // A lone "-" or an empty word is too short to be an option and joins the argument, as does
    // everything after "--".
    if (optionsEnded || w.size() < 2 || w[0] != '-') {
      argument.push_back(w);
      continue;
    }
    if (w == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = w, value;
    bool hasValue = false;
    // Only the first = splits, so --sound-log=a=b names the file a=b.
    if (auto eq = w.find('='); eq != std::string::npos) {
      name = w.substr(0, eq);
      value = w.substr(eq + 1);
      hasValue = true;
    }
    auto takeValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= words.size()) {
        out.error = "option " + name + " needs a value";
        return false;
      }
      // Moving i on keeps the loop from reading the value as a word of its own. The next word is
      // taken whatever it looks like: --start --help sets start to --help.
      value = words[++i];
      return true;
    };
    // With a value attached, --help=yes matches neither flag and ends as an unknown option.
    if (name == "--help" && !hasValue) {
      o.help = true;
    } else if (name == "--version" && !hasValue) {
      o.version = true;
    } else if (name == "--start") {
      if (!takeValue()) return out;
      o.start = value;
    } else if (name == "--clock") {
      if (!takeValue()) return out;
      if (value != "program" && value != "system") {
        out.error = "--clock must be program or system, not '" + value + "'";
        return out;
      }
      o.systemClock = value == "system";
    } else if (name == "--sound") {
      if (!takeValue()) return out;
      if (value != "auto" && value != "alsa" && value != "pcspkr" && value != "none") {
        out.error = "--sound must be auto, alsa, pcspkr or none, not '" + value + "'";
        return out;
      }
      o.sound = value;
    } else if (name == "--sound-log") {
      if (!takeValue()) return out;
      o.soundLog = value;
    } else if (name == "--config-dir") {
      if (!takeValue()) return out;
      o.configDir = value;
    } else {
      out.error = "unknown option '" + w + "'";
      return out;
    }
  }
  for (std::size_t i = 0; i < argument.size(); ++i) {
    if (i) o.argument += ' ';
    o.argument += argument[i];
  }
  return out;
}

std::string configDirectory(const Options& options,
                            const std::function<const char*(const char*)>& env) {
  auto nonEmpty = [](const char* s) { return s != nullptr && *s != '\0'; };
  // An empty --config-dir= counts as not given. Like QXCAL_CONFIG_DIR, the directory is used as it
  // stands, without /qxcal added.
  if (options.configDir && !options.configDir->empty()) return *options.configDir;
  if (const char* d = env("QXCAL_CONFIG_DIR"); nonEmpty(d)) return d;
  // XDG allows only absolute paths here; a relative one is ignored.
  if (const char* x = env("XDG_CONFIG_HOME"); nonEmpty(x) && x[0] == '/') {
    return std::string(x) + "/qxcal";
  }
  const char* home = env("HOME");
  if (!nonEmpty(home)) {
    // home may now point into getpwuid's static storage, which a later call can overwrite; the
    // return below copies it into a string first.
    if (const passwd* pw = getpwuid(getuid()); pw && nonEmpty(pw->pw_dir)) home = pw->pw_dir;
  }
  if (!nonEmpty(home)) return {};
  return std::string(home) + "/.config/qxcal";
}

}  // namespace qx
