// The December greeting with its tune, and the J command that switches the
// tune on and off.
#pragma once

#include <array>
#include <string_view>

#include "context/app.h"

namespace qx {

inline constexpr std::array<std::string_view, 5> GreetingTune = {
    "MF O3 L8 EE E4 EE E4", "EG C. D16 E4 P4", "FF F. F16 F EE L16 EE", "L4 GGFD", "C1"};

Resume playGreeting(App& app);
Resume toggleJingle(App& app);

}  // namespace qx
