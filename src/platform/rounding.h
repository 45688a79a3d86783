// Rounding as the calendar needs it, inline, so that the program needs no
// maths library: built for size, the compiler calls floor() and lround()
// rather than inlining them, and the library for those few calls would cost
// a run some 350 KB of memory. Exact for the values met here (seconds of a
// day, sample counts, timer divisors), which are far inside the range of a
// 64-bit integer; not for infinities or NaN.
#pragma once

namespace qx {

inline double floorOf(double x) {
  double t = static_cast<double>(static_cast<long long>(x));
  return t > x ? t - 1 : t;
}

inline double ceilOf(double x) {
  double t = static_cast<double>(static_cast<long long>(x));
  return t < x ? t + 1 : t;
}

// Halves away from zero, as lround does.
inline long long roundToInteger(double x) {
  return x < 0 ? -static_cast<long long>(-x + 0.5) : static_cast<long long>(x + 0.5);
}

// The fraction of a second in a count of seconds, 0 <= f < 1.
inline double fractionOf(double seconds) { return seconds - floorOf(seconds); }

}  // namespace qx
