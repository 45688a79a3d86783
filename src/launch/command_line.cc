/*
 * Turns a list of option words into an Options value, writes the usage text, and picks the
 * settings directory. One table drives it: parseOptions builds getopt_long's short and long lists
 * from the rows, maps each returned code back to its row, and lets that row's apply function check
 * the value and store it. An apply function answers with an empty string for success or the
 * message to show, and the first message ends the parse. Words that are not options are gathered
 * and joined into the single argument. A row's position is also its long option code, so both
 * lookups must read the same table.
 */
#include "launch/command_line.h"

#include <getopt.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>

#include "platform/civil_time.h"

namespace qx {
namespace {

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string applyStart(Options& o, std::string_view v) {
  // The parse here serves as a check alone; what is stored is the text as typed, so whoever uses
  // it has to parse it again.
  if (!parseStartMoment(v, 0)) {
    return "--start wants YYYY-MM-DD or \"YYYY-MM-DD HH:MM:SS\", not " + quoted(v);
  }
  o.start = std::string(v);
  return {};
}

std::string applyClock(Options& o, std::string_view v) {
  // The check must come before the store: the value shrinks to a bool, and a misspelt word would
  // otherwise quietly mean program.
  if (v != "program" && v != "system") return "--clock must be program or system, not " + quoted(v);
  o.systemClock = v == "system";
  return {};
}

std::string applySound(Options& o, std::string_view v) {
  if (v != "auto" && v != "alsa" && v != "pcspkr" && v != "none") {
    return "--sound must be auto, alsa, pcspkr or none, not " + quoted(v);
  }
  o.sound = std::string(v);
  return {};
}

std::string applyBlink(Options& o, std::string_view v) {
  if (v != "auto" && v != "terminal" && v != "soft") {
    return "--blink must be auto, terminal or soft, not " + quoted(v);
  }
  o.blink = std::string(v);
  return {};
}

std::string applyPalette(Options& o, std::string_view v) {
  if (v != "terminal" && v != "vga" && v != "mono") {
    return "--palette must be terminal, vga or mono, not " + quoted(v);
  }
  o.palette = std::string(v);
  // The palette text alone can't tell a chosen "terminal" from the default of the same name, so
  // the choice is recorded separately.
  o.paletteChosen = true;
  return {};
}

// Adding an option is adding a row here (and its field in Options); the
// parser, --help, the man page test and the tests of the table read it.
const OptionRow kOptions[] = {
    {"start", 's', "MOMENT",
     "start the calendar's clock at MOMENT (default:\n"
     "now), YYYY-MM-DD or \"YYYY-MM-DD HH:MM:SS\"",
     applyStart},
    {"clock", 0, "program|system",
     "the clock the calendar sets: its own (program,\n"
     "the default) or the machine's (system); then a\n"
     "date argument, the date and time commands, every\n"
     "month and year step, the return to the home date\n"
     "and the quit set the machine's clock; system\n"
     "needs the right to, and a machine in 1992 to 1999",
     applyClock},
    {"sound", 0, "auto|alsa|pcspkr|none",
     "where tones sound: the console speaker or ALSA,\n"
     "whichever works (auto, the default), one of them,\n"
     "or nowhere",
     applySound},
    {"sound-log", 0, "FILE", "append a line for every tone and note to FILE",
     [](Options& o, std::string_view v) {
       o.soundLog = std::string(v);
       // Written out rather than as {} because a lambda without a declared return type can't
       // deduce one from empty braces.
       return std::string();
     }},
    {"config-dir", 'c', "DIR", "keep the settings file in DIR",
     [](Options& o, std::string_view v) {
       o.configDir = std::string(v);
       return std::string();
     }},
    {"alt-keys", 'a', nullptr,
     "second keys where desktops take the first: F2\n"
     "for help (F1), F3 to switch the saver (Alt-F1),\n"
     "F5 for the title heading (Ctrl-F5), F9 for the\n"
     "shell (Ctrl-F10), Esc to leave the saver (F10)",
     [](Options& o, std::string_view) {
       o.altKeys = true;
       return std::string();
     }},
    {"blink", 0, "auto|terminal|soft",
     "how blinking text blinks: by the terminal, or\n"
     "drawn so by the calendar (soft) for terminals\n"
     "that show it steady; auto, the default, chooses\n"
     "soft in kitty, alacritty and rxvt-unicode",
     applyBlink},
    {"palette", 0, "terminal|vga|mono",
     "the terminal's own colours (the default), the\n"
     "PC's (vga): exact where the terminal takes\n"
     "direct colour, else the nearest of its 256, else\n"
     "its own 16; or none (mono), as a monochrome PC\n"
     "display shows the screen: bright, underline,\n"
     "reverse and blink; NO_COLOR chooses mono",
     applyPalette},
    {"help", 'h', nullptr, "show this help and exit",
     [](Options& o, std::string_view) {
       o.help = true;
       return std::string();
     }},
    {"version", 'V', nullptr, "show the version and exit",
     [](Options& o, std::string_view) {
       o.version = true;
       return std::string();
     }},
};

// getopt_long hands back a long option as this plus its row.
constexpr int kLongBase = 256;

// Finds the row for a code from getopt_long: 256 and up is a row index, so 258 is row 2, "sound";
// anything lower is compared with the short letters. Gives nullptr when neither fits.
const OptionRow* byCode(int code) {
  std::span<const OptionRow> table = optionTable();
  if (code >= kLongBase && code < kLongBase + static_cast<int>(table.size())) {
    return &table[static_cast<std::size_t>(code - kLongBase)];
  }
  for (const OptionRow& o : table) {
    // Rows without a short letter hold 0 there, so a code of 0 would match the first of them if it
    // were not excluded.
    if (code != 0 && o.shortName == code) return &o;
  }
  return nullptr;
}

// What is wrong with a word that getopt_long refused. It says only that it
// refused; the word itself tells which of the cases it was.
std::string refusal(std::string_view word, int code, int shortCode) {
  // The caller passes a bare "-" for short options, so this branch relies on the letter in
  // shortCode and not on the word.
  if (!word.starts_with("--")) {
    std::string letter(1, static_cast<char>(shortCode));
    return code == ':' ? "option requires a value -- " + quoted(letter)
                       : "unknown option -- " + quoted(letter);
  }
  std::string_view body = word.substr(2);
  std::size_t eq = body.find('=');
  // Without a "=", eq is npos and the name is the whole body.
  std::string_view name = body.substr(0, eq);
  std::vector<const OptionRow*> matches;
  for (const OptionRow& o : optionTable()) {
    // An exact name beats prefixes, as in getopt_long: "--sound" means that option although
    // "sound-log" begins with it too, while "--so" stays ambiguous between the two.
    if (name == o.name) {
      matches = {&o};
      break;
    }
    if (std::string_view(o.name).starts_with(name)) matches.push_back(&o);
  }
  if (matches.empty()) return "unknown option " + quoted(word);
  if (matches.size() > 1) {
    std::string message = "option " + quoted(word) + " is ambiguous; possibilities:";
    for (const OptionRow* o : matches) message += " " + quoted(std::string("--") + o->name);
    return message;
  }
  // A single match means the name was good and the value was at fault: given where none is taken,
  // as in "--help=x", or absent where one is needed.
  std::string full = std::string("--") + matches[0]->name;
  if (matches[0]->value == nullptr) return "option " + quoted(full) + " takes no value";
  return "option " + quoted(full) + " requires a value";
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i) out += ' ';
    out += words[i];
  }
  return out;
}

}  // namespace

std::span<const OptionRow> optionTable() { return kOptions; }

ParsedOptions parseOptions(const std::vector<std::string>& words, std::string_view source,
                           Options base) {
  // Starting from base lets one parse be layered on another: an option these words don't mention
  // keeps the value base gave it.
  ParsedOptions out{std::move(base), {}};
  auto fail = [&](const std::string& message) {
    out.error = source.empty() ? message : std::string(source) + ": " + message;
    return out;
  };

  // "-" first: the other words come back in their place (code 1), whatever
  // POSIXLY_CORRECT says; ":" next: a missing value is told apart from an
  // unknown option.
  std::string shortOptions = "-:";
  std::vector<option> longOptions;
  for (std::size_t i = 0; i < optionTable().size(); ++i) {
    const OptionRow& o = optionTable()[i];
    if (o.shortName) {
      shortOptions += o.shortName;
      if (o.value) shortOptions += ':';
    }
    // The null flag pointer makes getopt_long return the last member as its code. Starting at 256
    // keeps these codes clear of the short letters and of the 1 that marks a plain word.
    longOptions.push_back({o.name, o.value ? required_argument : no_argument, nullptr,
                           kLongBase + static_cast<int>(i)});
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});

  // getopt_long skips the first element, so a program name has to fill it. The argv pointers lead
  // into these strings, which must not be changed or moved until the parse is over.
  std::vector<std::string> storage{"qxcal"};
  storage.insert(storage.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(storage.size());

  std::vector<std::string> argument;
  optind = 0;  // glibc: start afresh, also after an earlier parse
  opterr = 0;  // the messages are ours
  for (;;) {
    int code = getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
    if (code == -1) break;
    if (code == 1) {
      argument.emplace_back(optarg);
      continue;
    }
    if (code == '?' || code == ':') {
      // getopt_long names a refused short option in optopt and leaves it 0
      // or the row's code for a long one, which it has always stepped over.
      bool isLong = optopt == 0 || optopt >= kLongBase;
      std::string_view word = isLong && optind >= 1 ? argv[optind - 1] : "-";
      return fail(refusal(word, code, optopt));
    }
    const OptionRow* row = byCode(code);
    if (row == nullptr) return fail("unknown option");
    // optarg is null for an option without a value, and a string_view must not be built from a
    // null pointer.
    std::string wrong = row->apply(out.options, optarg ? optarg : "");
    if (!wrong.empty()) return fail(wrong);
  }
  // Plain words have already arrived as code 1, so what remains here stood after a "--" and is
  // taken as it is, even with a leading dash.
  for (int i = optind; i < argc; ++i) argument.emplace_back(argv[i]);
  // Unlike the options, the argument is replaced every time: with no plain words it becomes empty,
  // whatever base held.
  out.options.argument = joined(argument);
  return out;
}

std::string usageText() {
  std::string out =
      "Usage: qxcal [OPTION]... [ARGUMENT]\n"
      "A full-screen desk calendar for an 80 x 25 terminal: the month, the year's\n"
      "holidays, a running clock and an alarm, for the years 1992 to 1999.\n"
      "Esc quits; F1 shows the help screen with every key.\n"
      "\n"
      "ARGUMENT, one of:\n"
      "  mm-dd-yy     show that date, from 01-01-92 to 12-31-99     qxcal 12-25-93\n"
      "  A:hh:mm      set the alarm; a trailing * silences the tune  qxcal A:07:30\n"
      "  *            silence the December tune                      qxcal '*'\n"
      "\n"
      "Options:\n";
  constexpr std::size_t kColumn = 30;
  for (const OptionRow& o : optionTable()) {
    std::string left = o.shortName ? std::string("  -") + o.shortName + ", " : "      ";
    left += std::string("--") + o.name;
    if (o.value) left += std::string("=") + o.value;
    std::string_view help = o.help;
    bool first = true;
    // The left part needs two blanks before the help column. "--clock=program|system" with its
    // indent is 28 wide and just fits; "--blink=auto|terminal|soft" is 32 and gets a line of its
    // own. This also keeps the unsigned subtraction below from wrapping.
    if (left.size() + 2 > kColumn) {
      out += left + "\n";
      first = false;
    }
    while (!help.empty()) {
      std::size_t nl = help.find('\n');
      std::string_view line = help.substr(0, nl);
      out += (first ? left + std::string(kColumn - left.size(), ' ') : std::string(kColumn, ' '));
      out += std::string(line) + "\n";
      first = false;
      // The npos case needs its own branch, since npos + 1 wraps to 0 and the loop would print the
      // same text forever.
      help = nl == std::string_view::npos ? std::string_view() : help.substr(nl + 1);
    }
  }
  out +=
      "\n"
      "The calendar starts on the machine's date; a year it does not know opens\n"
      "it on 01-02-1993. To open it on a day of its years:\n"
      "  qxcal --start=\"1993-11-11 09:00:00\"      the clock starts there\n"
      "  qxcal 12-25-93                           today's clock, December 1993 shown\n"
      "\n"
      "Settings file: in --config-dir, else $QXCAL_CONFIG_DIR, else\n"
      "$XDG_CONFIG_HOME/qxcal, else ~/.config/qxcal.\n"
      "Default options: QXCAL_OPTIONS, in the same words (the command line wins).\n"
      "The manual: man qxcal (docs/qxcal.1 in the source tree).\n";
  return out;
}

// The first source with a non-empty value wins, and an empty one counts as unset. Nothing here
// creates the directory or checks that it exists. An empty result means no home directory was
// found either.
std::string configDirectory(const Options& options,
                            const std::function<const char*(const char*)>& env) {
  auto nonEmpty = [](const char* s) { return s != nullptr && *s != '\0'; };
  if (options.configDir && !options.configDir->empty()) return *options.configDir;
  if (const char* d = env("QXCAL_CONFIG_DIR"); nonEmpty(d)) return d;
  // XDG allows only absolute paths here; a relative one is ignored.
  if (const char* x = env("XDG_CONFIG_HOME"); nonEmpty(x) && x[0] == '/') {
    return std::string(x) + "/qxcal";
  }
  const char* home = env("HOME");
  if (!nonEmpty(home)) {
    // With HOME unset or empty, the user database supplies the home directory. Its pointer refers
    // to storage that a later getpwuid call may overwrite, so it is copied into the result before
    // returning.
    if (const passwd* pw = getpwuid(getuid()); pw && nonEmpty(pw->pw_dir)) home = pw->pw_dir;
  }
  if (!nonEmpty(home)) return {};
  return std::string(home) + "/.config/qxcal";
}

}  // namespace qx
