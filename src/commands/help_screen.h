// The F1 help screen: the key legend of the main screen's commands, the date
// and a running clock, shown until any key.
#pragma once

#include <array>
#include <string_view>

#include "commands/resume.h"
#include "context/app.h"

namespace qx {

// One legend entry, drawn as "<caption> description" at its row and column.
struct HelpEntry {
  int row;
  int column;
  std::string_view caption;
  std::string_view description;
};

// Two columns; each row's left entry comes first. The plain letters the
// dispatch also takes are not listed, nor N and Esc, which the hint line
// shows; the key table (program/key_commands.h) marks the keys shown here.
inline constexpr std::array<HelpEntry, 16> HelpLegend = {{
    {9, 9, "Alt-A", "Set Morlan Alarm"},
    {9, 41, "Alt-C", "Get Current Date"},
    {10, 9, "Alt-D", "Change System Date"},
    {10, 41, "Alt-J", "Toggle \"Jingle Bells\""},
    {11, 9, "Alt-O", "Deactivate Alarm"},
    {11, 41, "Alt-S", "Activate ScreenSaver"},
    {12, 9, "Alt-T", "Change System Time"},
    {12, 41, "Alt-X", "Search for Any Date"},
    {14, 13, "\x1A", "Next Month's Calendar"},
    {14, 40, "\x1B", "Prior Month's Calendar"},
    {15, 11, "PgDn", "Next Year's Calendar"},
    {15, 41, "PgUp", "Prior Year's Calendar"},
    {17, 9, "F1", "Display Morlan Help Screen"},
    {17, 42, "Alt-F1", "Toggle ScreenSaver"},
    {19, 9, "Ctrl-F5", "Edit Title Heading"},
    {19, 42, "Ctrl-F10", "Access DOS Shell"},
}};

Resume showHelp(App& app);

}  // namespace qx
