/*
 * Turns a script into keys in one pass from left to right, giving either the whole list or an
 * exception, so no caller sees half a script.
 */
#include "platform/headless/key_script.h"

#include <stdexcept>
#include <string>

namespace qx {

std::vector<Key> parseKeyScript(std::string_view script) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] != '<') {
      keys.push_back(Key::character(static_cast<std::uint8_t>(script[i])));
      continue;
    }
    // A name is at least one character, so "<>>" is the key named ">".
    std::size_t end = script.find('>', i + 2);
    if (end == std::string_view::npos) {
      throw std::invalid_argument("key script \"" + std::string(script) +
                                  "\": a '<' without its '>'");
    }
    std::string_view name = script.substr(i + 1, end - i - 1);
    std::optional<Key> key = keyFromName(name);
    // A name that stands for no key is refused too, since a poll returns that value when nothing
    // was typed.
    if (!key || key->isNone()) {
      throw std::invalid_argument("key script \"" + std::string(script) + "\": no key named " +
                                  std::string(name));
    }
    keys.push_back(*key);
    i = end;
  }
  return keys;
}

}  // namespace qx
