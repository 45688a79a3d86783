/*
 * Checks the option parser, the help text, the manual page and the lookup of the settings
 * directory. The first tests feed word lists to parseOptions and compare the stored options or the
 * exact error line. The later ones hold the option table, usageText, the golden file and the
 * manual page against one another: optionsInHelp collects the words the help shows, acceptedValues
 * gives values to try with a row, and manualText makes the page searchable. An option that the
 * help shows but the manual lacks therefore fails here.
 */
#include "launch/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace qx {
namespace {

using Words = std::vector<std::string>;

TEST(CommandLine, OptionsAnywhereAndTheRestJoinedIntoTheArgument) {
  // The date after --start is taken as its value, so only A:07:30 and * are left over, and they
  // join across the options between them.
  ParsedOptions p = parseOptions({"--sound=none", "A:07:30", "--start", "1993-01-15 10:00:00", "*",
                                  "--config-dir=/tmp/c", "--sound-log", "s.log"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.sound, "none");
  EXPECT_EQ(p.options.start, "1993-01-15 10:00:00");
  EXPECT_EQ(p.options.configDir, "/tmp/c");
  EXPECT_EQ(p.options.soundLog, "s.log");
  EXPECT_EQ(p.options.argument, "A:07:30 *");
  EXPECT_FALSE(p.options.systemClock);

  EXPECT_TRUE(parseOptions({"--clock=system"}).options.systemClock);
  // How blinking and colours are presented: the terminal decides unless told.
  EXPECT_EQ(p.options.blink, "auto");
  EXPECT_EQ(p.options.palette, "terminal");
  // --pal is enough for --palette, and an abbreviation may carry its value after "=" like the full
  // name.
  ParsedOptions shown = parseOptions({"--blink", "soft", "--pal=vga"});
  EXPECT_EQ(shown.options.blink, "soft");
  EXPECT_EQ(shown.options.palette, "vga");
  EXPECT_EQ(parseOptions({"12-25-93"}).options.argument, "12-25-93");
  EXPECT_EQ(parseOptions({}).options.argument, "");
  EXPECT_TRUE(parseOptions({"--help"}).options.help);
  EXPECT_TRUE(parseOptions({"--version"}).options.version);
}

TEST(CommandLine, DoubleDashEndsTheOptions) {
  struct Case {
    Words words;
    std::string argument;
  } cases[] = {
      {{"--", "--help", "x"}, "--help x"},
      {{"A:07:30", "--", "-h"}, "A:07:30 -h"},
      {{"--sound=none", "--"}, ""},
      {{"-", "*"}, "- *"},
  };
  for (const Case& c : cases) {
    ParsedOptions p = parseOptions(c.words);
    EXPECT_EQ(p.error, "") << c.words[0];
    EXPECT_EQ(p.options.argument, c.argument) << c.words[0];
    // Two rows hold --help or -h behind "--"; such a word must reach the argument without also
    // being obeyed as a switch.
    EXPECT_FALSE(p.options.help);
  }
}

TEST(CommandLine, ShortFormsAndAbbreviations) {
  // --sta suffices because --start and --sound part at their second letter, while --sound-l has to
  // go past --sound to mean --sound-log. The directory is given twice, first as -c/tmp/c and then
  // as --con /x, to show which one stays.
  ParsedOptions p = parseOptions({"--sta", "1993-11-11", "-c/tmp/c", "--sound=none", "--con", "/x",
                                  "--cl=system", "--sound-l", "log"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.start, "1993-11-11");
  EXPECT_EQ(parseOptions({"-s", "1993-11-11 09:00:00"}).options.start, "1993-11-11 09:00:00");
  EXPECT_EQ(parseOptions({"-s1993-11-11"}).options.start, "1993-11-11");
  EXPECT_EQ(p.options.configDir, "/x");  // the later one wins
  EXPECT_EQ(p.options.sound, "none");
  EXPECT_TRUE(p.options.systemClock);
  EXPECT_EQ(p.options.soundLog, "log");

  // Switches without a value may share one hyphen, so -hV sets both.
  ParsedOptions flags = parseOptions({"-hV"});
  EXPECT_TRUE(flags.options.help);
  EXPECT_TRUE(flags.options.version);
  EXPECT_TRUE(parseOptions({"--he"}).options.help);
  EXPECT_TRUE(parseOptions({"-V"}).options.version);
  // An exact name is no abbreviation of a longer one.
  EXPECT_EQ(parseOptions({"--sound", "alsa"}).options.sound, "alsa");
}

TEST(CommandLine, RefusalsSayWhatIsWrongInOneLine) {
  // The texts are compared whole, so a changed wording or a changed order of the possibilities for
  // --s=x fails. An abbreviation is reported by its full name (--sta as --start), and -hx is
  // refused for its x although h is known. Both --start values with a time or date out of range
  // have the right form: there is no 30 February and no hour 25.
  struct Case {
    Words words;
    std::string error;
  } cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x"}, "unknown option -- 'x'"},
      {{"--sound=none", "-hx"}, "unknown option -- 'x'"},
      {{"--sound=loud"}, "--sound must be auto, alsa, pcspkr or none, not 'loud'"},
      {{"--clock=machine"}, "--clock must be program or system, not 'machine'"},
      {{"--blink=fast"}, "--blink must be auto, terminal or soft, not 'fast'"},
      {{"--palette", "ega"}, "--palette must be terminal, vga or mono, not 'ega'"},
      {{"--start"}, "option '--start' requires a value"},
      {{"--sta"}, "option '--start' requires a value"},
      {{"-s"}, "option requires a value -- 's'"},
      {{"--help=yes"}, "option '--help' takes no value"},
      {{"--s=x"}, "option '--s=x' is ambiguous; possibilities: '--start' '--sound' '--sound-log'"},
      {{"--start=1993-02-30"},
       "--start wants YYYY-MM-DD or \"YYYY-MM-DD HH:MM:SS\", not '1993-02-30'"},
      {{"--start", "1993-01-15 25:00:00"},
       "--start wants YYYY-MM-DD or \"YYYY-MM-DD HH:MM:SS\", not '1993-01-15 25:00:00'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseOptions(c.words).error, c.error) << c.words.back();
  }
}

TEST(CommandLine, WordsFromElsewhereNameTheirSourceAndChangeWhatIsInForce) {
  Options inForce;
  inForce.sound = "none";
  inForce.configDir = "/from/env";
  // Only the clock is named in the words, so the sound and the directory must come through from
  // the base untouched.
  ParsedOptions p = parseOptions({"--clock=system"}, "QXCAL_OPTIONS", inForce);
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.sound, "none");
  EXPECT_EQ(p.options.configDir, "/from/env");
  EXPECT_TRUE(p.options.systemClock);
  EXPECT_EQ(parseOptions({"--bogus"}, "QXCAL_OPTIONS").error,
            "QXCAL_OPTIONS: unknown option '--bogus'");
}

// Every option word the help shows: "-x" and "--name" standing after a blank,
// a comma or a bracket.
std::set<std::string> optionsInHelp() {
  std::set<std::string> found;
  // The text needs a variable of its own, since the regex iterators point into it for the whole
  // loop.
  std::string help = usageText();
  // The hyphen must follow a blank, a comma, a bracket or the start, so a hyphen inside a word
  // begins no option. The match stops at "=": --sound=none would give --sound. Group 1 leaves out
  // the character in front.
  std::regex word(R"((?:^|[\s,\[])(--?[A-Za-z][A-Za-z-]*))");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), word); it != std::sregex_iterator();
       ++it) {
    found.insert((*it)[1]);
  }
  return found;
}

// Values each kind of option accepts; "a|b" lists its own.
std::vector<std::string> acceptedValues(const OptionRow& o) {
  // Placeholders that stand for free text need a sample here. One without an entry would fall
  // through to the split below and be tried literally as its own value.
  static const std::map<std::string, std::string> kSamples = {
      {"MOMENT", "1993-11-11 09:00:00"}, {"FILE", "/tmp/qxcal.log"}, {"DIR", "/tmp/qxcal"}};
  // The row must take a value: a switch has nullptr here, from which no string can be made, so
  // callers test for that first.
  std::string form = o.value;
  if (auto it = kSamples.find(form); it != kSamples.end()) return {it->second};
  std::vector<std::string> values;
  // With "auto|alsa" the first bar is at 4, giving "auto", and the search goes on from 5; no
  // further bar is found, so the rest, "alsa", is the last value. The result has at least one
  // entry, which lets a caller take [0].
  for (std::size_t from = 0;;) {
    std::size_t bar = form.find('|', from);
    values.push_back(form.substr(from, bar - from));
    if (bar == std::string::npos) return values;
    from = bar + 1;
  }
}

// The whole text, word for word, as tests/golden/help.txt has it (the
// end-to-end tests hold the program's --help to the same file).
TEST(CommandLine, TheHelpTextIsTheGolden) {
  std::ifstream in(QXCAL_HELP_GOLDEN);
  std::stringstream golden;
  golden << in.rdbuf();
  // A file that cannot be opened leaves the stream empty, so this stops with the path before the
  // comparison can report a misleading difference.
  ASSERT_FALSE(golden.str().empty()) << "cannot read " << QXCAL_HELP_GOLDEN;
  EXPECT_EQ(usageText(), golden.str());
}

TEST(CommandLine, TheHelpShowsEveryOptionAndEveryOptionItShowsIsAccepted) {
  std::set<std::string> shown = optionsInHelp();
  for (const OptionRow& o : optionTable()) {
    std::string name = std::string("--") + o.name;
    EXPECT_TRUE(shown.contains(name)) << name << " is missing from --help";
    if (o.shortName) {
      EXPECT_TRUE(shown.contains(std::string("-") + o.shortName)) << name;
    }
    if (o.value == nullptr) {
      EXPECT_EQ(parseOptions({name}).error, "") << name;
      continue;
    }
    for (const std::string& v : acceptedValues(o)) {
      // Values are joined with "=" here; the loop over the shown words below passes them as a
      // separate word, so both forms are tried.
      EXPECT_EQ(parseOptions({name + "=" + v}).error, "") << name << "=" << v;
    }
  }
  for (const std::string& word : shown) {
    const OptionRow* row = nullptr;
    for (const OptionRow& o : optionTable()) {
      // For a row without a short form this builds a hyphen followed by a NUL character, which
      // equals no word from the help, as those have a letter there.
      if (word == std::string("--") + o.name || word == std::string("-") + o.shortName) row = &o;
    }
    ASSERT_NE(row, nullptr) << word << " is shown by --help but is no option";
    Words words{word};
    if (row->value) words.push_back(acceptedValues(*row)[0]);
    EXPECT_EQ(parseOptions(words).error, "") << word << " is shown by --help but refused";
  }
}

// The manual page as text: roff's escaped hyphens plain, font changes gone.
std::string manualText() {
  std::ifstream in(QXCAL_MAN_PAGE);
  std::stringstream text;
  text << in.rdbuf();
  // Font changes must go, or \fB\-\-sound\fR would become \fB--sound\fR, where the B touching the
  // hyphens makes the search for a word standing alone fail.
  std::string s = std::regex_replace(text.str(), std::regex(R"(\\f[BIRP])"), "");
  return std::regex_replace(s, std::regex(R"(\\-)"), "-");
}

TEST(CommandLine, TheManualDescribesEveryOptionTheHelpShows) {
  std::string manual = manualText();
  ASSERT_FALSE(manual.empty()) << "cannot read " << QXCAL_MAN_PAGE;
  // QXCAL_VERSION is joined to its neighbours as a string literal. The closing quote in the
  // pattern keeps a longer version that merely begins the same from matching.
  EXPECT_NE(manual.find("\"qxcal " QXCAL_VERSION "\""), std::string::npos)
      << "the manual names another version than " QXCAL_VERSION;
  for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ARGUMENT", "KEYS",
                              "FILES", "ENVIRONMENT", "EXIT STATUS", "EXAMPLES"}) {
    EXPECT_NE(manual.find(std::string(".SH ") + section + "\n"), std::string::npos) << section;
  }
  for (const std::string& word : optionsInHelp()) {
    // The characters around the word may be neither letters nor hyphens, so --sound-log cannot
    // pass for --sound. The word goes into the pattern unescaped, which works because it holds
    // only letters and hyphens.
    std::regex standing("(^|[^-A-Za-z])" + word + "($|[^-A-Za-z])");
    EXPECT_TRUE(std::regex_search(manual, standing)) << word << " is not in the manual";
  }
}

TEST(CommandLine, TheHelpFitsTheTerminal) {
  std::string help = usageText();
  std::size_t start = 0;
  // Lengths are in bytes without the newline: 79 passes, 80 fails.
  for (std::size_t nl; (nl = help.find('\n', start)) != std::string::npos; start = nl + 1) {
    EXPECT_LE(nl - start, 79u) << help.substr(start, nl - start);
  }
}

TEST(CommandLine, TheSettingsDirectoryInItsOrderOfPrecedence) {
  // The program's own variable is used as it stands, while XDG_CONFIG_HOME gets /qxcal added. A
  // relative XDG_CONFIG_HOME or an empty QXCAL_CONFIG_DIR is passed over as if unset, and the
  // search goes on to HOME.
  struct Case {
    std::map<std::string, std::string> env;
    std::optional<std::string> option;
    std::string expected;
  } cases[] = {
      {{{"QXCAL_CONFIG_DIR", "/q"}, {"HOME", "/h"}}, "/opt", "/opt"},
      {{{"QXCAL_CONFIG_DIR", "/q"}, {"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, {}, "/q"},
      {{{"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, {}, "/x/qxcal"},
      {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/h"}}, {}, "/h/.config/qxcal"},
      {{{"QXCAL_CONFIG_DIR", ""}, {"HOME", "/h"}}, {}, "/h/.config/qxcal"},
  };
  for (const Case& c : cases) {
    Options o;
    o.configDir = c.option;
    // Answers as getenv does, with nullptr for an unset name, so that unset and empty stay
    // distinct. The pointers lead into the case's own map, which outlives the call.
    auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(configDirectory(o, env), c.expected);
  }
}

}  // namespace
}  // namespace qx
