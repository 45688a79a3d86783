#include "platform/music_player.h"

#include <array>
#include <cctype>
#include <optional>

namespace qx {
namespace {

constexpr double kWholeNoteSeconds = 2.0;  // tempo 120: four quarters of 0.5 s
constexpr double kSoundingShare = 7.0 / 8.0;
constexpr int kMaxOctave = 6;
constexpr int kMaxLength = 64;

// Octave 0, C to B; every octave up doubles.
constexpr std::array<double, 7> kOctaveZero = {66.0, 74.25, 82.5, 88.0, 99.0, 110.0, 123.75};

int noteIndex(char letter) {
  switch (letter) {
    case 'C':
      return 0;
    case 'D':
      return 1;
    case 'E':
      return 2;
    case 'F':
      return 3;
    case 'G':
      return 4;
    case 'A':
      return 5;
    case 'B':
      return 6;
    default:
      return -1;
  }
}

// Reads the macro one character at a time; blanks never count.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool done() {
    skipBlanks();
    return pos_ >= text_.size();
  }
  char next() {
    skipBlanks();
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++])));
  }
  bool take(char c) {
    if (done() || std::toupper(static_cast<unsigned char>(text_[pos_])) != c) return false;
    ++pos_;
    return true;
  }
  // The digits that follow, if any. Overlong numbers saturate rather than
  // overflow; they are out of range either way.
  std::optional<long> number() {
    skipBlanks();
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      return std::nullopt;
    }
    long value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      if (value < 1'000'000) value = value * 10 + (text_[pos_] - '0');
      ++pos_;
    }
    return value;
  }
  // The length factor of the dots that follow: 1, 1.5, 1.75, ...
  double dots() {
    double factor = 1.0;
    double addition = 0.5;
    while (take('.')) {
      factor += addition;
      addition /= 2;
    }
    return factor;
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

std::optional<int> inRange(std::optional<long> n, int low, int high) {
  if (!n || *n < low || *n > high) return std::nullopt;
  return static_cast<int>(*n);
}

}  // namespace

bool MusicPlayer::play(std::string_view macro) {
  Reader in(macro);
  while (!in.done()) {
    char c = in.next();
    if (c == 'M') {
      if (in.take('F')) {
        foreground_ = true;
      } else if (in.take('B')) {
        foreground_ = false;
      }
    } else if (c == 'O') {
      if (auto n = inRange(in.number(), 0, kMaxOctave)) octave_ = *n;
    } else if (c == 'L') {
      if (auto n = inRange(in.number(), 1, kMaxLength)) defaultLength_ = *n;
    } else if (c == 'P') {
      auto n = inRange(in.number(), 1, kMaxLength);
      double factor = in.dots();
      if (n) speaker_.rest(kWholeNoteSeconds / *n * factor);
    } else if (int index = noteIndex(c); index >= 0) {
      int length = inRange(in.number(), 1, kMaxLength).value_or(defaultLength_);
      double seconds = kWholeNoteSeconds / length * in.dots();
      double hz = kOctaveZero[index] * (1 << octave_);
      speaker_.note(hz, seconds * kSoundingShare, seconds * (1 - kSoundingShare));
    }
    // Anything else (a bare number included, whose digits come one by one
    // here) is skipped.
  }
  if (!foreground_) return true;
  return keyboard_.wait(speaker_.queuedSeconds());
}

}  // namespace qx
