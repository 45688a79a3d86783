#include "platform/tty/terminal_caps.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qx
