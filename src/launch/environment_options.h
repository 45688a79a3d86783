// Default options from the environment: QXCAL_OPTIONS holds options in the
// same words as the command line (QXCAL_OPTIONS='--sound=none
// --config-dir=/srv/cal'), and the command line's options win over them. A
// bad word there is refused as it would be on the command line, with the
// variable named. The variable holds options only: a word that is not one
// (the calendar's argument) is refused too.
//
// The text is split into words as a shell splits a line of plain words.
// Blanks (space, tab, newline) separate words. Single quotes keep what they
// enclose as it is; double quotes too, except that \" and \\ in them stand
// for " and \; outside quotes a backslash keeps the character after it.
// Quotes may stand inside a word (--start='1993-01-15 10:00:00'), and '' is
// an empty word. Nothing is expanded: $, `, ~, * and the rest are characters
// like any other. An unclosed quote is an error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "launch/command_line.h"

namespace qx {

inline constexpr const char* kOptionsVariable = "QXCAL_OPTIONS";

struct SplitWords {
  std::vector<std::string> words;
  std::string error;  // empty when the text could be split
};

SplitWords splitOptionWords(std::string_view text);

// The options in force: those of the variable's text (nullptr when it is
// not set), then the command line's words over them.
ParsedOptions parseOptionsWithEnvironment(const char* variableText,
                                          const std::vector<std::string>& commandLine);

}  // namespace qx
