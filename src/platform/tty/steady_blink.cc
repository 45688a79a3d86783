/*
 * Looks only at environment variables, fetched through the caller's function, and stops at the
 * first match: the terminals' own variables, then TERM, then COLORTERM.
 */
#include "platform/tty/steady_blink.h"

#include <string_view>

namespace qx {
namespace {

// Variables only these terminals set.
constexpr const char* kTheirVariables[] = {"KITTY_WINDOW_ID", "KITTY_PID", "ALACRITTY_WINDOW_ID",
                                           "ALACRITTY_SOCKET", "ALACRITTY_LOG"};
// Their TERM, and the COLORTERM rxvt-unicode sets ("rxvt", "rxvt-xpm").
constexpr std::string_view kTheirTerms[] = {"xterm-kitty", "kitty", "alacritty", "rxvt-unicode"};

bool set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

bool drawsBlinkSteady(const std::function<const char*(const char*)>& env) {
  for (const char* name : kTheirVariables) {
    if (set(env(name))) return true;
  }
  if (const char* term = env("TERM"); set(term)) {
    for (std::string_view t : kTheirTerms) {
      // A prefix is enough: "alacritty-direct" matches "alacritty", but a bare "rxvt" is too short
      // for "rxvt-unicode".
      if (std::string_view(term).starts_with(t)) return true;
    }
  }
  const char* colorTerm = env("COLORTERM");
  // The null check must come first: a string_view cannot be built from a null pointer.
  return set(colorTerm) && std::string_view(colorTerm).starts_with("rxvt");
}

}  // namespace qx
