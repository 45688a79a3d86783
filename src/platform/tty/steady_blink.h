// The terminals known to draw the blink attribute steady (kitty, alacritty)
// or as a bright background (rxvt-unicode), where the calendar's blinking
// day and notices would not blink unless it blinks them itself. Recognised
// from TERM and from the variables they set for their programs, which a
// tmux started inside them passes on as well.
#pragma once

#include <functional>

namespace qx {

bool drawsBlinkSteady(const std::function<const char*(const char*)>& env);

}  // namespace qx
