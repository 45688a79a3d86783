#include "platform/web/parameter_format.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <term.h>

#include <string>

namespace qx {
namespace {

std::string withoutDelays(std::string s) {
  for (std::size_t at; (at = s.find("$<")) != std::string::npos;) {
    std::size_t end = s.find('>', at);
    if (end == std::string::npos) break;
    s.erase(at, end - at + 1);
  }
  return s;
}

// The formatter stands in for the terminfo library in the page, so it must
// give what the library gives: for the strings the screen fills in, of the
// page's own description and of others that use the language differently
// (the Linux console's, screen's, rxvt's, the VT100's padded ones, and
// entries whose colours go through conditionals, variables or %c), over the
// whole screen and every colour number.
TEST(ParameterFormat, FillsInAsTheTerminfoLibraryDoesForEveryScreenStringOfManyEntries) {
  const char* entries[] = {"xterm-256color", "xterm",
                           "linux",          "screen-256color",
                           "tmux-256color",  "rxvt-unicode-256color",
                           "vt100",          "vt220",
                           "ansi",           "putty-256color",
                           "st-256color",    "cons25",
                           "wy50",           "adm3a",
                           "hp2621"};
  const char* caps[] = {"cup",  "vpa",   "hpa",   "cub",   "cuf", "setaf", "setab", "setf", "setb",
                        "sgr0", "clear", "civis", "cnorm", "el",  "cub1",  "smcup", "rmcup"};
  int compared = 0;
  for (const char* name : entries) {
    int error = 0;
    if (setupterm(name, -1, &error) != OK) continue;
    for (const char* cap : caps) {
      char* s = tigetstr(cap);
      // NOLINTNEXTLINE(performance-no-int-to-ptr)
      if (s == nullptr || s == reinterpret_cast<char*>(-1)) continue;
      std::string text = s;
      for (int a : {0, 1, 7, 8, 9, 15, 16, 23, 24, 79, 99, 100, 255}) {
        for (int b : {0, 5, 79}) {
          std::string expected = withoutDelays(tiparm(text.c_str(), a, b, 0, 0, 0, 0, 0, 0, 0));
          ASSERT_EQ(formatParameters(text, a, b), expected)
              << name << " " << cap << " " << a << "," << b;
          ++compared;
        }
      }
    }
    del_curterm(cur_term);
  }
  EXPECT_GT(compared, 1000) << "too few terminfo entries on this machine to compare with";
}

// The codes no description above uses, each against what the terminfo
// library makes of it.
TEST(ParameterFormat, ReadsTheRarerCodesAsTheTerminfoLibraryDoes) {
  const char* cases[] = {
      "%p1%p2%*%d",                        // product
      "%p1%{3}%/%d:%p1%{3}%m%d",           // quotient and remainder
      "%p1%{0}%/%d%p1%{0}%m%d",            // division by zero gives 0
      "%p1%p2%&%d %p1%p2%|%d %p1%p2%^%d",  // bits
      "%p1%!%d%p1%~%d",                    // not, complement
      "%p1%p2%>%d%p1%p2%=%d%p1%p2%A%d%p1%{0}%O%d",
      "%p1%Pa%p2%PZ%gZ%ga%-%d",                     // dynamic and static variables
      "%'A'%p1%+%c",                                // a character constant, %c
      "%p1%03d|%p2%:-4d|%p1%x|%p2%X|%p1%o",         // printf-like formats
      "%?%p1%{1}%=%tone%e%p1%{2}%=%ttwo%eother%;",  // else-if
      "%?%p1%t[%?%p2%tboth%eonly one%;]%;",         // nested
      "100%% %p1%d$<5>done",                        // a literal % and padding
  };
  for (const char* text : cases) {
    for (auto [a, b] : {std::pair{0, 0}, {1, 2}, {2, 7}, {17, 4}, {65, 1}}) {
      std::string expected = withoutDelays(tiparm(text, a, b, 0, 0, 0, 0, 0, 0, 0));
      EXPECT_EQ(formatParameters(text, a, b), expected) << text << " " << a << "," << b;
    }
  }
}

}  // namespace
}  // namespace qx
