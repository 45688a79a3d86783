#include "launch/environment_options.h"

namespace qx {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

SplitWords splitOptionWords(std::string_view text) {
  SplitWords out;
  std::string word;
  bool inWord = false;  // a word has begun, though it may still be empty
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i++];
    if (isBlank(c)) {
      if (inWord) out.words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\\') {
      // A backslash at the very end has nothing to keep: it is itself.
      word += i < text.size() ? text[i++] : '\\';
    } else if (c == '\'' || c == '"') {
      std::size_t close = i;
      for (; close < text.size() && text[close] != c; ++close) {
        if (c == '"' && text[close] == '\\' && close + 1 < text.size() &&
            (text[close + 1] == '"' || text[close + 1] == '\\')) {
          ++close;
        }
        word += text[close];
      }
      if (close >= text.size()) {
        out.error = std::string("a ") + c + " quote is not closed";
        out.words.clear();
        return out;
      }
      i = close + 1;
    } else {
      word += c;
    }
  }
  if (inWord) out.words.push_back(std::move(word));
  return out;
}

ParsedOptions parseOptionsWithEnvironment(const char* variableText,
                                          const std::vector<std::string>& commandLine) {
  Options defaults;
  // --help and --version on the command line answer whatever the variable
  // holds, so a bad variable can still be read about.
  ParsedOptions alone = parseOptions(commandLine);
  if (alone.error.empty() && (alone.options.help || alone.options.version)) return alone;
  if (variableText != nullptr) {
    const std::string source = kOptionsVariable;
    SplitWords split = splitOptionWords(variableText);
    if (!split.error.empty()) return {{}, source + ": " + split.error};
    ParsedOptions fromVariable = parseOptions(split.words, source);
    if (!fromVariable.error.empty()) return fromVariable;
    defaults = std::move(fromVariable.options);
    if (!defaults.argument.empty()) {
      return {{}, source + ": '" + defaults.argument + "' is not an option; it holds options only"};
    }
  }
  return parseOptions(commandLine, {}, std::move(defaults));
}

}  // namespace qx
