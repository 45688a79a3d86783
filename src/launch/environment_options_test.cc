/*
 * Checks how the variable's text becomes words and how the resulting options combine with the
 * command line's. The splitter is tested alone first; the other tests go through
 * parseOptionsWithEnvironment, which parses the variable's words and then lays the command line
 * over them. Several expected errors are built from parseOptions' own message with the variable's
 * name in front, so they follow a change of its wording.
 */
#include "launch/environment_options.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(EnvironmentOptions, SplitAsAShellSplitsPlainWords) {
  // Quotes neither begin nor end a word by themselves, so a'b'"c"d is the one word abcd, yet ''
  // alone counts as a word with nothing in it.
  const struct {
    std::string text;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {" \t\n ", {}},
      {"--palette=vga --alt-keys", {"--palette=vga", "--alt-keys"}},
      {"  --sound=none\t\n--blink=soft  ", {"--sound=none", "--blink=soft"}},
      {"--start='1993-01-15 10:00:00'", {"--start=1993-01-15 10:00:00"}},
      {"--start \"1993-01-15 10:00:00\"", {"--start", "1993-01-15 10:00:00"}},
      {"--config-dir=/my\\ files", {"--config-dir=/my files"}},
      {R"("a \"b\" c\\d \e")", {R"(a "b" c\d \e)"}},
      {R"('a \"b\" $HOME')", {R"(a \"b\" $HOME)"}},
      {"--config-dir=~/$HOME/*", {"--config-dir=~/$HOME/*"}},  // nothing is expanded
      {"'' x", {"", "x"}},
      {"a'b'\"c\"d", {"abcd"}},
      {"end\\", {"end\\"}},
  };
  for (const auto& c : cases) {
    SplitWords s = splitOptionWords(c.text);
    EXPECT_EQ(s.error, "") << c.text;
    EXPECT_EQ(s.words, c.words) << c.text;
  }
}

TEST(EnvironmentOptions, AnUnclosedQuoteIsAnError) {
  // In the third text the backslash keeps the last quote as a character, so nothing closes the
  // first one. Its word a was already complete, and must be dropped all the same.
  for (std::string text : {"--start='1993-01-15", "\"a", "a \"b\\\"", "'"}) {
    SplitWords s = splitOptionWords(text);
    EXPECT_NE(s.error, "") << text;
    EXPECT_TRUE(s.words.empty()) << text;
  }
  EXPECT_EQ(splitOptionWords("x 'y").error, "a ' quote is not closed");
}

TEST(EnvironmentOptions, TheCommandLineWinsOverTheVariable) {
  // Sound is given in both places and the command line's alsa stays; the directory and the start,
  // given only in the variable, survive.
  ParsedOptions p = parseOptionsWithEnvironment(
      "--sound=none --config-dir='/my settings' --start=1993-01-15", {"--sound=alsa", "A:07:30"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.sound, "alsa");
  EXPECT_EQ(p.options.configDir, "/my settings");
  EXPECT_EQ(p.options.start, "1993-01-15");
  EXPECT_EQ(p.options.argument, "A:07:30");

  // The command line's rules: short forms and abbreviations too.
  p = parseOptionsWithEnvironment("-c /d --cl=system", {});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.configDir, "/d");
  EXPECT_TRUE(p.options.systemClock);

  EXPECT_EQ(parseOptionsWithEnvironment(nullptr, {"--sound=none"}).options.sound, "none");
  // A variable that is set but empty yields no words, which leaves the built-in defaults.
  EXPECT_EQ(parseOptionsWithEnvironment("", {}).options.sound, "auto");
  // "--" in the variable ends only its own options.
  EXPECT_EQ(parseOptionsWithEnvironment("--", {"--sound=none"}).options.sound, "none");
}

TEST(EnvironmentOptions, ABadWordIsRefusedAsOnTheCommandLineWithTheVariableNamed) {
  EXPECT_EQ(parseOptionsWithEnvironment("--frobnicate", {}).error,
            "QXCAL_OPTIONS: " + parseOptions({"--frobnicate"}).error);
  EXPECT_EQ(parseOptionsWithEnvironment("--sound=loud", {"--sound=none"}).error,
            "QXCAL_OPTIONS: " + parseOptions({"--sound=loud"}).error);
  EXPECT_EQ(parseOptionsWithEnvironment("--start", {}).error,
            "QXCAL_OPTIONS: " + parseOptions({"--start"}).error);
  // Splitting fails before any option is looked at, so the message is about the quote and not
  // about --start.
  EXPECT_EQ(parseOptionsWithEnvironment("--start='1993-01-15", {}).error,
            "QXCAL_OPTIONS: a ' quote is not closed");
  EXPECT_EQ(parseOptionsWithEnvironment("--sound=none 12-25-93", {}).error,
            "QXCAL_OPTIONS: '12-25-93' is not an option; it holds options only");
  // Even where the command line would replace it.
  EXPECT_NE(parseOptionsWithEnvironment("--start=someday", {"--start=1993-01-15"}).error, "");
  // The command line's own mistakes are its own.
  EXPECT_EQ(parseOptionsWithEnvironment("--sound=none", {"--frobnicate"}).error,
            parseOptions({"--frobnicate"}).error);
}

// A bad variable must not keep the user from the help that explains it.
TEST(EnvironmentOptions, HelpAndVersionOnTheCommandLineAnswerWhateverTheVariableHolds) {
  for (const char* word : {"--help", "-h", "--version", "-V"}) {
    // The text is wrong twice, with an unknown option and an open quote. Neither may show, because
    // the command line is parsed alone first and its answer returned before the variable is split.
    ParsedOptions p = parseOptionsWithEnvironment("--frobnicate 'unclosed", {word});
    EXPECT_EQ(p.error, "") << word;
    EXPECT_TRUE(p.options.help || p.options.version) << word;
  }
}

}  // namespace
}  // namespace qx
