#include "testkit/screen_check.h"

#include <string>

#include "platform/cp437.h"
#include "platform/headless/screen_dump.h"

namespace qx {

::testing::AssertionResult screenHas(const Console& console, int row, int column,
                                     std::string_view expected, int fg, int bg) {
  std::string want = utf8ToCp437(expected);
  int len = static_cast<int>(want.size());
  std::string got = textAt(console, row, column, len);
  std::string problem;
  if (got != expected) problem = "text \"" + got + "\"";
  for (int i = 0; i < len && problem.empty(); ++i) {
    const Cell& c = console.at(row, column + i);
    if ((fg >= 0 && c.fg != fg) || (bg >= 0 && c.bg != bg)) {
      problem = "colours " + std::to_string(c.fg) + "/" + std::to_string(c.bg) + " at column " +
                std::to_string(column + i);
    }
  }
  if (problem.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "at row " << row << ", column " << column << " expected \"" << expected << "\""
         << (fg >= 0 ? " in " + std::to_string(fg) + "/" + std::to_string(bg) : "") << ", found "
         << problem << "\n"
         << dumpScreen(console);
}

}  // namespace qx
