// The sixteen colours of the text screen by name, and the styles the screens
// share. A console cell keeps its colours as numbers (0 to 15, a foreground of
// 16 to 31 blinking); the drawing code names them here instead, and only
// Style turns a name back into the number. Colours that one screen alone uses
// are named in that screen's file, from these.
#pragma once

namespace qx {

// In the order of their numbers; only the first eight can be a background.
enum class Color : int {
  black,
  blue,
  green,
  cyan,
  red,
  magenta,
  brown,
  lightGray,
  darkGray,
  lightBlue,
  lightGreen,
  lightCyan,
  lightRed,
  lightMagenta,
  yellow,
  white,
};

// The console's number of a colour, for the interfaces that take numbers.
constexpr int number(Color c) { return static_cast<int>(c); }

struct Style {
  Color fg = Color::lightGray;
  Color bg = Color::black;
  bool blink = false;

  // The numbers the console takes.
  constexpr int foreground() const { return number(fg) + (blink ? 16 : 0); }
  constexpr int background() const { return number(bg); }

  friend constexpr bool operator==(const Style&, const Style&) = default;
};

constexpr Style blinking(Style s) {
  s.blink = true;
  return s;
}

// The console's own colours: the small boxes' frames, plain hints, the alarm
// indicator.
inline constexpr Style kPlain{Color::lightGray, Color::black};
// The light bars: the date and clock boxes, the screen titles, the masked
// fields and the values they show. Most drawing steps leave the console in
// these colours when they are done.
inline constexpr Style kField{Color::black, Color::lightGray};
// A value picked out on a light bar: the alarm time, the jingle's state, the
// greeting, the title of a searched month.
inline constexpr Style kFieldAccent{Color::red, Color::lightGray};
// Key names on a light bar: the hint line, the help screen's last line.
inline constexpr Style kFieldKey{Color::yellow, Color::lightGray};
// What a notice is blanked with once its time is up.
inline constexpr Style kErased{Color::black, Color::black};
// The text of a notice or a question.
inline constexpr Style kNotice{Color::lightCyan, Color::black};
// The key names and values a notice picks out; also the prompts and the
// title heading, which stand out the same way.
inline constexpr Style kHighlight{Color::yellow, Color::black};
// The frames of the main and help screens, the hint box and the saver's
// banner.
inline constexpr Style kFrame{Color::lightCyan, Color::black};
// White on blue: the screen the command prompt is given, in the shell and
// after the end, and the screen of the start-up notice.
inline constexpr Style kPromptScreen{Color::white, Color::blue};
// A blinking light bar, for what must not be missed: a refused date, a save
// that failed, the one key that ends the saver.
inline constexpr Style kAlert = blinking(kField);

}  // namespace qx
