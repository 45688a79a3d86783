/*
 * Compares a console with a stored golden screen kept as three text files, one each for
 * characters, foreground and background, with one line per screen row. Colours are written as
 * single digits so that a colour row lines up with its text row. On a mismatch the result carries
 * the differing rows and a dump of the whole screen.
 */
#include "testkit/golden_screen.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/screen_dump.h"

namespace qx {
namespace {

// The index is the colour number: 10 is 'a' and 31, the highest it can hold, is 'v'.
constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuv";
// Enough differences to see the pattern without drowning the screen dump.
constexpr int kDifferencesShown = 12;

std::string planePath(std::string_view name, std::string_view plane) {
  return std::string(QXCAL_GOLDEN_DIR) + "/" + std::string(name) + "." + std::string(plane);
}

// A missing file gives no lines, which the row count check in matchesGolden then reports.
std::vector<std::string> readLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::string colourRow(const Console& console, int row, bool foreground) {
  std::string out;
  for (int c = 1; c <= Console::kColumns; ++c) {
    const Cell& cell = console.at(row, c);
    out += kDigits[foreground ? cell.fg : cell.bg];
  }
  return out;
}

// The streams close on return, so the files are complete when matchesGolden reads them back.
void writePlanes(const Console& console, std::string_view name) {
  std::ofstream text(planePath(name, "txt")), fg(planePath(name, "fg")), bg(planePath(name, "bg"));
  for (int r = 1; r <= Console::kRows; ++r) {
    text << rowText(console, r) << '\n';
    fg << colourRow(console, r, true) << '\n';
    bg << colourRow(console, r, false) << '\n';
  }
}

}  // namespace

::testing::AssertionResult matchesGolden(const Console& console, std::string_view name) {
  // Any value of the variable, even an empty one, rewrites the files; the comparison still runs
  // afterwards on what was written.
  if (std::getenv("QXCAL_UPDATE_GOLDEN") != nullptr) writePlanes(console, name);
  const std::vector<std::string> text = readLines(planePath(name, "txt"));
  const std::vector<std::string> fg = readLines(planePath(name, "fg"));
  const std::vector<std::string> bg = readLines(planePath(name, "bg"));
  const auto rows = static_cast<std::size_t>(Console::kRows);
  // The loop below indexes all three planes by row, so each needs its full number of lines first.
  if (text.size() != rows || fg.size() != rows || bg.size() != rows) {
    return ::testing::AssertionFailure()
           << "golden screen " << name << " is missing or not 25 rows in " << QXCAL_GOLDEN_DIR;
  }
  std::ostringstream differences;
  int count = 0;
  auto differ = [&](int row, const std::string& what, const std::string& want,
                    const std::string& got) {
    // The count goes on past the limit: with 20 differences 12 are printed, but the heading says
    // 20. A row wrong in text and both colours counts three times.
    if (++count <= kDifferencesShown) {
      differences << "  row " << row << " " << what << ": expected\n    [" << want
                  << "]\n  found\n    [" << got << "]\n";
    }
  };
  for (int r = 1; r <= Console::kRows; ++r) {
    // Console rows start at 1, the lines read from the files at 0.
    const auto i = static_cast<std::size_t>(r - 1);
    if (rowText(console, r) != text[i]) differ(r, "text", text[i], rowText(console, r));
    if (colourRow(console, r, true) != fg[i]) {
      differ(r, "foreground", fg[i], colourRow(console, r, true));
    }
    if (colourRow(console, r, false) != bg[i]) {
      differ(r, "background", bg[i], colourRow(console, r, false));
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << count << " rows differ from the golden screen " << name << ":\n"
         << differences.str() << dumpScreen(console);
}

}  // namespace qx
