// The key table against what names its keys elsewhere: the help legend, the
// README's key table and the manual page (read from the source tree), and
// the keys a headless session types. Each is checked both ways, so a key
// added to the table and missed in one of them fails here, and so does a
// text that names a key no command has.
#include "program/key_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "commands/help_screen.h"
#include "platform/headless/key_script.h"
#include "program/session_keys.h"

namespace qx {
namespace {

using Keys = std::multiset<std::string>;
using Pairs = std::set<std::pair<std::string, std::string>>;

std::string readFile(const char* path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each key once for every place it is named, so that a key named twice
// shows as well as one missing.
void expectSameKeys(const Keys& named, const Keys& dispatched, const std::string& where) {
  for (const std::string& key : dispatched) {
    EXPECT_EQ(named.count(key), 1u)
        << where << " names " << key << " " << named.count(key) << " times; it runs a command";
  }
  for (const std::string& key : named) {
    EXPECT_TRUE(dispatched.contains(key)) << where << " names " << key << ", which runs no command";
  }
}

// The first bindings: every key and Alt-letter of the table, by keyName.
Keys dispatchedKeys() {
  Keys keys;
  for (const KeyCommand& row : keyCommands()) {
    keys.insert(keyName(row.key));
    if (!row.altLetter.isNone()) keys.insert(keyName(row.altLetter));
  }
  return keys;
}

// "F2, F3, F5 and Esc" as its four names.
std::vector<std::string> keyList(std::string text) {
  text = std::regex_replace(text, std::regex(" and "), ", ");
  std::vector<std::string> names;
  std::size_t from = 0;
  for (std::size_t comma; (comma = text.find(", ", from)) != std::string::npos; from = comma + 2) {
    names.push_back(text.substr(from, comma - from));
  }
  names.push_back(text.substr(from));
  return names;
}

// (second key, first key) of every binding the two lists pair by position.
Pairs pairedKeys(const std::string& seconds, const std::string& firsts) {
  std::vector<std::string> s = keyList(seconds), f = keyList(firsts);
  EXPECT_EQ(s.size(), f.size()) << seconds << " / " << firsts;
  Pairs pairs;
  for (std::size_t i = 0; i < s.size() && i < f.size(); ++i) pairs.emplace(s[i], f[i]);
  return pairs;
}

// The second bindings of the table, and the screen saver's own: Esc ends it
// as F10 does, a key its trap takes and no dispatch.
Pairs secondBindings() {
  Pairs pairs{{"Esc", "F10"}};
  for (const KeyCommand& row : keyCommands()) {
    if (!row.secondKey.isNone()) pairs.emplace(keyName(row.secondKey), keyName(row.key));
  }
  return pairs;
}

std::string oneLine(const std::string& text) {
  return std::regex_replace(text, std::regex("\n"), " ");
}

TEST(KeyCommands, TheReadmeNamesEveryKeyTheTableDispatchesAndNoOther) {
  std::string readme = readFile(QXCAL_README);
  ASSERT_FALSE(readme.empty()) << "cannot read " << QXCAL_README;
  std::size_t table = readme.find("\n## Keys\n");
  ASSERT_NE(table, std::string::npos) << "no Keys section";
  table = readme.find("\n| key |", table);
  ASSERT_NE(table, std::string::npos) << "no key table in the Keys section";
  // The rows up to the first line that is not one, the key in the first
  // column: "| C, Alt-C | back to the home date |".
  std::istringstream lines(readme.substr(table + 1));
  std::string line;
  std::getline(lines, line);  // the column heads
  Keys named;
  while (std::getline(lines, line) && line.starts_with("|")) {
    if (line.starts_with("|---")) continue;
    for (const std::string& key : keyList(line.substr(2, line.find(" |", 1) - 2))) {
      named.insert(key);
    }
  }
  expectSameKeys(named, dispatchedKeys(), "the README's key table");

  std::smatch m;
  std::string text = oneLine(readme);
  ASSERT_TRUE(std::regex_search(text, m,
                                std::regex("With `--alt-keys`, (.+?) also do what (.+?) "
                                           "\\(in the screen saver\\) do")))
      << "the README says no more which keys --alt-keys adds";
  EXPECT_EQ(pairedKeys(m[1], m[2]), secondBindings())
      << "the README's second keys (" << m[1] << ") for " << m[2];
}

TEST(KeyCommands, TheManualNamesEveryKeyTheTableDispatchesAndNoOther) {
  // roff's escaped hyphens plain.
  std::string manual = std::regex_replace(readFile(QXCAL_MAN_PAGE), std::regex(R"(\\-)"), "-");
  ASSERT_FALSE(manual.empty()) << "cannot read " << QXCAL_MAN_PAGE;
  std::size_t keys = manual.find("\n.SH KEYS\n");
  ASSERT_NE(keys, std::string::npos) << "no KEYS section";
  // The tagged paragraphs up to the first plain one: ".TP", then the keys.
  std::istringstream lines(manual.substr(keys + 1, manual.find("\n.PP\n", keys) - keys));
  Keys named;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(".TP") && std::getline(lines, line)) {
      for (const std::string& key : keyList(line)) named.insert(key);
    }
  }
  expectSameKeys(named, dispatchedKeys(), "the manual's KEYS");

  std::smatch m;
  std::string text = oneLine(manual.substr(keys));
  ASSERT_TRUE(std::regex_search(text, m, std::regex("which gives (.+?) the second keys (.+?)\\.")))
      << "the manual's KEYS say no more which keys --alt-keys adds";
  EXPECT_EQ(pairedKeys(m[2], m[1]), secondBindings())
      << "the manual's second keys (" << m[2] << ") for " << m[1];
}

// The caption the legend draws for a key: its name, or the arrow glyph of
// the code page.
std::string legendCaption(Key key) {
  if (key == Key::extended(scan::kRight)) return "\x1A";
  if (key == Key::extended(scan::kLeft)) return "\x1B";
  return keyName(key);
}

TEST(KeyCommands, TheHelpLegendShowsTheKeysTheTableMarksForItAndNoOther) {
  Keys marked;
  for (const KeyCommand& row : keyCommands()) {
    SCOPED_TRACE(row.name);
    switch (row.legend) {
      case InLegend::none:
        break;
      case InLegend::key:
        marked.insert(legendCaption(row.key));
        break;
      case InLegend::altLetter:
        ASSERT_FALSE(row.altLetter.isNone()) << "marked for its Alt-letter, which it lacks";
        marked.insert(keyName(row.altLetter));
        break;
    }
  }
  Keys shown;
  for (const HelpEntry& entry : HelpLegend) shown.emplace(entry.caption);
  for (const std::string& key : marked) {
    EXPECT_EQ(shown.count(key), 1u) << key << " is marked for the legend";
  }
  for (const std::string& key : shown) {
    EXPECT_TRUE(marked.contains(key)) << key << " is in the legend but not marked for it";
  }
}

// A session picks its keys by index from the session keys, whose order the
// session format fixes; a key a command brings joins them at the end by
// itself, so the fuzzer and the replay reach every command by its keys.
TEST(KeyCommands, SessionsTypeEveryKeyTheTableDispatches) {
  std::vector<std::string> scripts = sessionKeys(keyCommands());
  ASSERT_GE(scripts.size(), std::size(kSessionKeys));
  for (std::size_t i = 0; i < std::size(kSessionKeys); ++i) {
    EXPECT_EQ(scripts[i], kSessionKeys[i]) << "session key " << i << " moved";
  }
  Keys typed;
  for (const std::string& script : scripts) {
    std::vector<Key> keys = parseKeyScript(script);
    ASSERT_EQ(keys.size(), 1u) << script;
    typed.insert(keyName(keys[0]));
  }
  for (const std::string& key : dispatchedKeys()) {
    EXPECT_EQ(typed.count(key), 1u) << key << " is typed " << typed.count(key) << " times";
  }
}

TEST(KeyCommands, AKeyANewCommandBringsJoinsTheSessionKeysAtTheEnd) {
  struct Row {
    Key key, altLetter;
  };
  const Row rows[] = {
      {Key::extended(scan::kF4), Key{}},                        // new
      {Key::character('N'), Key{}},                             // there already
      {Key::character('Q'), Key::extended(scan::kAltQ)},        // new, both
      {Key::character(ch::kEsc), Key::extended(scan::kAltF1)},  // there already
      {Key::character('<'), Key{}},                             // new, written as a name
  };
  std::vector<std::string> scripts = sessionKeys(rows);
  std::vector<std::string> added(scripts.begin() + std::size(kSessionKeys), scripts.end());
  EXPECT_EQ(added, (std::vector<std::string>{"<F4>", "Q", "<Alt-Q>", "<<>"}));
  EXPECT_EQ(parseKeyScript(added.back()), std::vector<Key>{Key::character('<')});
}

// Every key of a row finds that row, so no key stands in two; small letters
// find their capital's, and the second keys count only with --alt-keys.
TEST(KeyCommands, EachKeyFindsItsOwnRow) {
  for (const KeyCommand& row : keyCommands()) {
    SCOPED_TRACE(row.name);
    std::vector<Key> keys{row.key};
    if (row.key.isCharacter() && row.key.code >= 'A' && row.key.code <= 'Z') {
      keys.push_back(Key::character(static_cast<std::uint8_t>(row.key.code - 'A' + 'a')));
    }
    if (!row.altLetter.isNone()) keys.push_back(row.altLetter);
    for (Key key : keys) {
      EXPECT_EQ(commandForKey(key, false), &row) << keyName(key);
      EXPECT_EQ(commandForKey(key, true), &row) << keyName(key);
    }
    if (!row.secondKey.isNone()) {
      EXPECT_EQ(commandForKey(row.secondKey, true), &row) << keyName(row.secondKey);
      EXPECT_EQ(commandForKey(row.secondKey, false), nullptr) << keyName(row.secondKey);
    }
  }
  EXPECT_EQ(commandForKey(Key{}, true), nullptr);
}

}  // namespace
}  // namespace qx
