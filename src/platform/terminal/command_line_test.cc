/*
 * Checks which words parseOptions takes as options, values or argument, that bad words leave an
 * error text, and which directory configDirectory picks. The words are literals and the
 * environment is a map, so the variables of the shell running the tests play no part.
 */
#include "platform/terminal/command_line.h"

#include <gtest/gtest.h>

#include <map>

namespace qx {
namespace {

TEST(CommandLine, OptionsAnywhereAndTheRestJoinedIntoTheArgument) {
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
  // After -- even --help is a plain word, and the -- itself is dropped.
  EXPECT_EQ(parseOptions({"--", "--help", "x"}).options.argument, "--help x");
  EXPECT_EQ(parseOptions({"12-25-93"}).options.argument, "12-25-93");
  EXPECT_EQ(parseOptions({}).options.argument, "");
  EXPECT_TRUE(parseOptions({"--help"}).options.help);
  EXPECT_TRUE(parseOptions({"--version"}).options.version);
}

TEST(CommandLine, RefusesWhatItDoesNotKnow) {
  // Each list fails in one way: an unknown name, a value outside the allowed set, a missing value,
  // or a value on a flag that takes none.
  for (auto words : std::vector<std::vector<std::string>>{{"--frobnicate"},
                                                          {"-x"},
                                                          {"--sound=loud"},
                                                          {"--clock=machine"},
                                                          {"--start"},
                                                          {"--help=yes"}}) {
    EXPECT_NE(parseOptions(words).error, "") << words[0];
  }
}

TEST(CommandLine, TheSettingsDirectoryInItsOrderOfPrecedence) {
  // Every case sets HOME, so no result depends on the machine's user database. The relative XDG
  // path and the empty variable must both be passed over for HOME.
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
    auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      // Null means unset, as with getenv; the other pointer stays valid because the case outlives
      // the call.
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(configDirectory(o, env), c.expected);
  }
}

}  // namespace
}  // namespace qx
