// Fills in the numbers of a terminfo parameterised string (cursor motion,
// colours) as the terminfo library does, for a terminal whose description is
// compiled in rather than read through that library. It knows the whole
// stack language of the numbers (%p, %{n}, %'c', arithmetic, comparisons,
// %? %t %e %;, the variables and printf-like %d) and takes no text
// parameters: %s and %l read a number and print nothing. Padding ($<n>) is
// dropped, as the terminal screen drops it.
#pragma once

#include <string>
#include <string_view>

namespace qx {

std::string formatParameters(std::string_view cap, int p1 = 0, int p2 = 0);

}  // namespace qx
