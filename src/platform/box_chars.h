// The code page 437 box characters the calendar's screens are drawn with,
// and the one shape they all use: a corner, a run of line, a corner.
#pragma once

#include <string>

namespace qx::box {

inline constexpr char kTopLeft = '\xDA', kHorizontal = '\xC4', kTopRight = '\xBF',
                      kVertical = '\xB3', kBottomLeft = '\xC0', kBottomRight = '\xD9';
inline constexpr char kDoubleTopLeft = '\xD5', kDoubleHorizontal = '\xCD', kDoubleTopRight = '\xB8',
                      kDoubleBottomLeft = '\xD4', kDoubleBottomRight = '\xBE';

// left, `width` times fill, right.
inline std::string edge(char left, char fill, int width, char right) {
  return std::string(1, left) + std::string(width > 0 ? width : 0, fill) + std::string(1, right);
}

}  // namespace qx::box
