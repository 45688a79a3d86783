// The capability strings the screen writer and painter fill in, for the
// page's terminal: its description is compiled in (xterm_description.h), and
// the small formatter takes the terminfo library's place.
#include "platform/tty/terminal_caps.h"
#include "platform/web/parameter_format.h"

namespace qx {

std::string param(const std::string& cap, int a, int b) { return formatParameters(cap, a, b); }

std::size_t paramLength(const std::string& cap, int a, int b) { return param(cap, a, b).size(); }

}  // namespace qx
