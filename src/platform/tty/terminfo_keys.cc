/*
 * Asks the lookup for each capability by name and collects the strings it has, paired with PC
 * keys: editing keys, then F1 to F12, then modified function keys if kf21 exists.
 */
#include "platform/tty/terminfo_keys.h"

#include <array>

#include "platform/key_modifiers.h"

namespace qx {
namespace {

struct NamedKey {
  const char* capability;
  std::uint8_t scan;
};

constexpr std::array kEditingKeys = {
    NamedKey{"kcuu1", scan::kUp},    NamedKey{"kcud1", scan::kDown}, NamedKey{"kcub1", scan::kLeft},
    NamedKey{"kcuf1", scan::kRight}, NamedKey{"khome", scan::kHome}, NamedKey{"kend", scan::kEnd},
    NamedKey{"kpp", scan::kPgUp},    NamedKey{"knp", scan::kPgDn},   NamedKey{"kich1", scan::kIns},
    NamedKey{"kdch1", scan::kDel},
};

// kf13-24, kf25-36, ... hold F1 to F12 with these.
constexpr std::array kModifierGroups = {
    modifier::kShift,
    modifier::kCtrl,
    modifier::kCtrl | modifier::kShift,
    modifier::kAlt,
    modifier::kAlt | modifier::kShift,
};
// At most 72: kf73 would give group 5, past the end of kModifierGroups.
constexpr int kLastFunctionKey = 63;

}  // namespace

std::vector<KeyString> terminfoKeyStrings(
    const std::function<std::string(const char* name)>& capability) {
  std::vector<KeyString> out;
  auto take = [&](const std::string& name, Key key) {
    // A capability the entry lacks adds nothing, so no KeyString has empty bytes.
    if (std::string s = capability(name.c_str()); !s.empty()) out.push_back({s, key});
  };
  for (const NamedKey& k : kEditingKeys) take(k.capability, Key::extended(k.scan));
  for (int n = 1; n <= 12; ++n) take("kf" + std::to_string(n), pcFunctionKey(n, 0));
  // Without kf21, even kf13 to kf20 are left out.
  if (capability("kf21").empty()) return out;
  for (int n = 13; n <= kLastFunctionKey; ++n) {
    // For kf29, 16 / 12 gives group 1 (Ctrl) and 16 % 12 + 1 gives F5.
    int group = (n - 13) / 12;
    take("kf" + std::to_string(n), pcFunctionKey((n - 13) % 12 + 1, kModifierGroups[group]));
  }
  return out;
}

}  // namespace qx
