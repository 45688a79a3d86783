/*
 * Compares a drawn console with a stored picture of it: one text file for the characters and one
 * for each of the two colours. With the update variable set, the files are first written from the
 * console; either way they are then read back and checked. The check goes from coarse to fine: the
 * number of rows, then each colour file's legend, then the rows one by one. Writing and checking
 * share the same row and legend helpers, so both spell a screen alike.
 */
#include "testkit/golden_screen.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/screen_dump.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

// A colour's number is its index here, so 10 is a and 31 is v. colourRow relies on the colours of
// a cell lying in 0 to 31.
constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuv";
// Enough differences to see the pattern without drowning the screen dump.
constexpr int kDifferencesShown = 12;

std::string planePath(std::string_view name, std::string_view plane) {
  return std::string(QXCAL_GOLDEN_DIR) + "/" + std::string(name) + "." + std::string(plane);
}

// A file that cannot be opened gives no lines, which matchesGolden then reports as a missing
// screen. The newline ending the last line adds no empty line.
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

// What follows a colour plane's rows: a blank line, then each character the
// plane uses and its colour's name ("b lightCyan"), in the order of the
// numbers.
std::vector<std::string> legendOf(const std::vector<std::string>& planeRows) {
  std::vector<std::string> legend{""};
  for (std::size_t n = 0; n < kDigits.size(); ++n) {
    bool used = false;
    for (const std::string& row : planeRows) used = used || row.find(kDigits[n]) != row.npos;
    if (used) legend.push_back(std::string(1, kDigits[n]) + " " + colourName(static_cast<int>(n)));
  }
  return legend;
}

void writePlane(const Console& console, std::string_view name, bool foreground) {
  // Gathered before writing because the legend is worked out from the finished rows.
  std::vector<std::string> rows;
  for (int r = 1; r <= Console::kRows; ++r) rows.push_back(colourRow(console, r, foreground));
  std::ofstream out(planePath(name, foreground ? "fg" : "bg"));
  for (const std::string& line : rows) out << line << '\n';
  for (const std::string& line : legendOf(rows)) out << line << '\n';
}

void writePlanes(const Console& console, std::string_view name) {
  std::ofstream text(planePath(name, "txt"));
  for (int r = 1; r <= Console::kRows; ++r) text << rowText(console, r) << '\n';
  writePlane(console, name, true);
  writePlane(console, name, false);
}

}  // namespace

::testing::AssertionResult matchesGolden(const Console& console, std::string_view name) {
  // Being set is enough, whatever the value. The streams close when writePlanes returns, so the
  // reads below see finished files.
  if (std::getenv("QXCAL_UPDATE_GOLDEN") != nullptr) writePlanes(console, name);
  const std::vector<std::string> text = readLines(planePath(name, "txt"));
  std::vector<std::string> fg = readLines(planePath(name, "fg"));
  std::vector<std::string> bg = readLines(planePath(name, "bg"));
  const auto rows = static_cast<std::size_t>(Console::kRows);
  // The text plane is exactly its rows, but the colour planes run on into their legends and so
  // have only a lower limit. This must precede the split below, which steps kRows lines into each
  // plane.
  if (text.size() != rows || fg.size() < rows || bg.size() < rows) {
    return ::testing::AssertionFailure()
           << "golden screen " << name << " is missing or not 25 rows in " << QXCAL_GOLDEN_DIR;
  }
  // The colour planes' legends must say truly what their characters are.
  for (auto [plane, suffix] : {std::pair{&fg, "fg"}, std::pair{&bg, "bg"}}) {
    // The legend is cut off before the expected one is worked out: left in place, the letters of
    // the colour names would count as colours in use. The pointers make the cut act on fg and bg
    // themselves.
    std::vector<std::string> legend(plane->begin() + Console::kRows, plane->end());
    plane->resize(rows);
    if (legend != legendOf(*plane)) {
      return ::testing::AssertionFailure()
             << "the colours named after the rows of " << name << "." << suffix
             << " are not those its rows use; QXCAL_UPDATE_GOLDEN=1 writes them";
    }
  }
  std::ostringstream differences;
  int count = 0;
  auto differ = [&](int row, const std::string& what, const std::string& want,
                    const std::string& got) {
    // Counting goes on past the limit, so the message gives the full total.
    if (++count <= kDifferencesShown) {
      differences << "  row " << row << " " << what << ": expected\n    [" << want
                  << "]\n  found\n    [" << got << "]\n";
    }
  };
  for (int r = 1; r <= Console::kRows; ++r) {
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
