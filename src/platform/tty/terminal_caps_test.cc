#include "platform/tty/terminal_caps.h"

#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qx {
namespace {

// A description is the user's to choose (TERMINFO may point anywhere): a
// string that reads a parameter as text would have the interpreter follow
// the number the program passes as an address. Such a string is no
// capability; one that reads only numbers is filled in as usual, also where
// it uses the interpreter's rarer codes.
TEST(TerminalCaps, AStringThatReadsAParameterAsTextIsRefusedBeforeItIsFilledIn) {
  const char* refused[] = {
      "\x1b[%i%p1%s;%p2%dH",  // as cup
      "\x1b[%p1%sm",          // as setaf
      "\x1b[%i%p1%sG",        // as hpa
      "%p1%l%d",              // the length of a text
      "\x1b[%p2%:-10sH",      // with a format
      "\x1b[%p1%.3s;%p1%5sH",
      "\x1b[%d;%sH",            // the parameters taken in order, without %p
      "%p1%Pa%ga%s",            // by way of a variable
      "%?%p1%t%p2%s%e%p1%d%;",  // in one branch only
  };
  for (const char* s : refused) {
    EXPECT_FALSE(takesOnlyNumbers(s)) << s;
    EXPECT_EQ(param(s, 3, 73), "") << s;
  }

  const struct {
    const char* cap;
    int a, b;
    const char* filled;
  } taken[] = {
      {"\x1b[%i%p1%d;%p2%dH", 3, 73, "\x1b[4;74H"},
      {"\x1b=%p1%' '%+%c%p2%' '%+%c", 3, 5, "\x1b=#%"},  // a character constant, %c
      {"\x1b[%p1%03d;%p2%xm", 7, 255, "\x1b[007;ffm"},
      {"%?%p1%{8}%<%t3%p1%d%e38;5;%p1%d%;m", 200, 0, "38;5;200m"},
      {"\x1b[%p1%d;%p9%dm", 4, 5, "\x1b[4;0m"},  // parameters not passed read 0
  };
  for (const auto& t : taken) {
    EXPECT_TRUE(takesOnlyNumbers(t.cap)) << t.cap;
    EXPECT_EQ(param(t.cap, t.a, t.b), t.filled) << t.cap;
  }
}

// The interpreter divides with the machine's instruction: INT_MIN / -1 or
// INT_MIN % -1 kills the program with SIGFPE, and a string can make INT_MIN
// by overflowing a sum or a literal. A string whose divisor is not a
// positive constant given just before the division counts as missing; the
// descriptions in use divide only by constants and are filled in as before.
TEST(TerminalCaps, AStringThatMayDivideByAComputedNumberIsRefusedBeforeItIsFilledIn) {
  const char* refused[] = {
      "\x1b[3%p1%{2147483647}%{1}%+%{0}%{1}%-%/%dm",         // INT_MIN / -1
      "\x1b[%i%p1%{2147483647}%{1}%+%{0}%{1}%-%m%d;%p2%dH",  // INT_MIN % -1
      "%{2147483648}%{4294967295}%/%d",  // literals that overflow to INT_MIN and -1
      "%p1%{4294967295}%m%d",            // a "constant" that is -1 once read
      "%p1%p2%/%d",                      // a parameter as divisor
      "%p1%ga%m%d",                      // a variable
      "%p1%{8}%{0}%+%m%d",               // computed from constants
      "%p1%%{8}%m%d",                    // "{8}" here is text: the stack divides
      "%p1%{8}x%m%d",                    // not just before
      "%p1%{8}%?%p2%t%m%;%d",            // not just before, in a branch
      "%p1%{8}%/%p2%/%d",                // the second one
      "%p1%{8%m%d",                      // codes that cannot be read
  };
  for (const char* s : refused) {
    EXPECT_TRUE(takesOnlyNumbers(s)) << s;
    EXPECT_FALSE(safeToFill(s)) << s;
    EXPECT_EQ(param(s, 3, 73), "") << s;
  }

  const struct {
    const char* cap;
    int a, b;
    const char* filled;
  } taken[] = {
      {"\x1b[3%p1%{8}%m%d%?%p1%{7}%>%t;1%;m", 12, 0, "\x1b[34;1m"},  // as linux-16color
      {"%p1%{10}%/%{16}%*%p1%{10}%m%+%c", 65, 0, "e"},               // BCD, as old terminals send
      {"%p1%' '%m%d;%p2%{2147483647}%/%d", 40, 73, "8;0"},
      {"\x1b[%p1%d%%/%p2%dm", 4, 5, "\x1b[4%/5m"},  // text that looks like a division
  };
  for (const auto& t : taken) {
    EXPECT_TRUE(safeToFill(t.cap)) << t.cap;
    EXPECT_EQ(param(t.cap, t.a, t.b), t.filled) << t.cap;
  }
}

// Descriptions compiled with tic into a directory of the test's own, loaded
// as the program loads the user's.
class LoadedCaps : public testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/qxcal-caps-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    std::ofstream(dir_ / "test.src")
        << "qx-unit|a terminal for the unit tests,\n"
           "\tam, xenl, msgr, colors#256, cols#100, lines#40,\n"
           "\tcup=\\E[%i%p1%d;%p2%dH, vpa=\\E[%i%p1%dd, hpa=\\E[%i%p1%sG,\n"
           "\tsgr0=\\E[m$<2>, setaf=\\E[3%p1%dm, setab=\\E[4%p1%dm,\n"
           "\tsmcup=\\E[?1049h, rmcup=\\E[?1049l, kf1=\\EOP,\n"
           "qx-unit-textual-setaf|setaf reading text,\n"
           "\tsetaf=\\E[3%p1%sm, use=qx-unit,\n"
           "qx-unit-rgb|direct colour,\n"
           "\tRGB, use=qx-unit,\n";
    std::string tic =
        "tic -x -o '" + dir_.string() + "' '" + (dir_ / "test.src").string() + "' >/dev/null 2>&1";
    if (std::system(tic.c_str()) != 0) GTEST_SKIP() << "no tic to compile the descriptions";
    if (const char* t = std::getenv("TERM")) term_ = t;
    setenv("TERMINFO", dir_.c_str(), 1);
    // The size comes from the description: no terminal, no variables.
    unsetenv("LINES");
    unsetenv("COLUMNS");
  }
  void TearDown() override {
    if (term_) setenv("TERM", term_->c_str(), 1);
    unsetenv("TERMINFO");
    std::filesystem::remove_all(dir_);
  }

  TerminalCaps load(const char* term) {
    setenv("TERM", term, 1);
    int fd = open("/dev/null", O_RDWR);
    std::optional<TerminalCaps> caps = TerminalCaps::load(fd);
    close(fd);
    keyF1_ = loadedString("kf1");
    if (cur_term != nullptr) del_curterm(cur_term);
    return caps.value_or(TerminalCaps{});
  }

  std::filesystem::path dir_;
  std::optional<std::string> term_;
  std::string keyF1_;
};

TEST_F(LoadedCaps, WhatTheDescriptionSaysIsKeptAndWhatCannotBeFilledInIsLeftOut) {
  TerminalCaps c = load("qx-unit");
  EXPECT_EQ(c.cup, "\x1b[%i%p1%d;%p2%dH");
  EXPECT_EQ(c.vpa, "\x1b[%i%p1%dd");
  EXPECT_EQ(c.hpa, "") << "reads its parameter as text";
  EXPECT_EQ(c.sgr0, "\x1b[m$<2>") << "kept as written; param() drops the delay";
  EXPECT_EQ(param(c.sgr0), "\x1b[m");
  EXPECT_EQ(c.smcup, "\x1b[?1049h");
  EXPECT_EQ(c.cnorm, "") << "one it lacks";
  EXPECT_TRUE(c.autoMargin && c.eatNewlineGlitch && c.moveInAttributes);
  EXPECT_EQ(c.colors, 256);
  EXPECT_FALSE(c.rgb);
  EXPECT_EQ(c.rows, 40);
  EXPECT_EQ(c.cols, 100);
  EXPECT_EQ(keyF1_, "\x1bOP");

  TerminalCaps textual = load("qx-unit-textual-setaf");
  EXPECT_EQ(textual.setaf, "");
  EXPECT_EQ(textual.colors, 0) << "without setaf there are no colours to use";
  EXPECT_EQ(textual.cup, c.cup);

  EXPECT_TRUE(load("qx-unit-rgb").rgb);
  setenv("TERM", "qx-no-such-terminal", 1);
  EXPECT_FALSE(TerminalCaps::load(-1).has_value());
}

}  // namespace
}  // namespace qx
