// The one way tests write keys: a text typed as it stands, with any key in
// angle brackets by the name keyName() gives it. "07-04-94<Enter>" is eight
// characters and Enter, "<Ctrl-F5>my title<Esc>" the title command, a title
// and Esc; "<Alt-F>", "<Left>", "<Char-200>", "<Ext-200>" name the keys that
// are no character. A '<' that starts no name is a mistake in the script, not
// a character: the characters '<' and '>' are written "<<>" and "<>>".
#pragma once

#include <string_view>
#include <vector>

#include "platform/key.h"

namespace qx {

// The keys of a script, in order; std::invalid_argument names what is wrong
// with a script that is not one.
std::vector<Key> parseKeyScript(std::string_view script);

}  // namespace qx
