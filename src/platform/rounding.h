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

// Halves away from zero, as lround does. The fraction is taken exactly
// (a - floor(a) loses nothing), so the largest double below one half rounds
// down, where adding 0.5 first would round it up.
inline long long roundToInteger(double x) {
  double a = x < 0 ? -x : x;
  double whole = floorOf(a);
  long long n = static_cast<long long>(whole) + (a - whole >= 0.5 ? 1 : 0);
  return x < 0 ? -n : n;
}

// The fraction of a second in a count of seconds, 0 <= f < 1.
inline double fractionOf(double seconds) { return seconds - floorOf(seconds); }

}  // namespace qx
