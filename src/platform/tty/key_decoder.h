// Turns the bytes a terminal sends into keys of the PC keyboard. It is a push
// parser that owns no clock and reads no terminal: bytes go in with feed(),
// the caller reports with expire() that no byte followed within kEscDelay,
// and decoded keys come out of take(). So every terminal's dialect is tested
// as a table of byte strings.
//
// Understood: plain and UTF-8 characters (a character arrives as its code
// page 437 code), CR/LF as Enter, DEL and ^H as Backspace; CSI and SS3 cursor
// and function keys in the xterm, VTE, kitty, alacritty, tmux, rxvt and Linux
// console forms, with xterm's ";m" modifiers and rxvt's "^" and "$" finals,
// and st's Del and Ins outside keypad-transmit mode; Alt as an ESC prefix,
// also before a whole sequence (rxvt's Alt-F1). A sequence that is well
// formed but means no PC key, or a character code page 437 lacks, becomes
// the one extended key scan::kUnknown, so its bytes never leak in as
// letters. So does a sequence longer than any key's, whose rest is dropped
// as it comes: what is kept of one sequence is bounded, and any input costs
// time in proportion to its length.
//
// The terminal's own key strings (from its terminfo entry, see
// terminfo_keys.h) may be given as data; they are tried before the built-in
// dialects, which stay for what an entry leaves out.
#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key.h"

namespace qx {

// How long a lone ESC waits for the rest of a sequence before it counts as
// the Esc key. Local terminals deliver a whole sequence in one write, so a
// short delay costs nothing there and keeps Esc snappy; 40 ms still covers
// a sequence split by a slow link most of the time.
inline constexpr std::chrono::milliseconds kEscDelay{40};

// A string that a terminal says one of its keys sends.
struct KeyString {
  std::string bytes;
  Key key;
};

class KeyDecoder {
 public:
  KeyDecoder() = default;
  // Where one of `terminalKeys` is also a built-in sequence, or a longer
  // string begins with one, the terminal's meaning wins; ESC in front of one
  // adds Alt, as it does before a built-in sequence. Only strings that start
  // with ESC and go on are taken: a single byte stays the character it is
  // (some entries call ^H Left or ^? Del, which are Backspace here).
  explicit KeyDecoder(std::vector<KeyString> terminalKeys);

  void feed(std::string_view bytes);
  // No byte came within the delay: what is pending is complete as it stands
  // (a lone ESC is Esc, "ESC O" is Alt-O, a cut-off sequence is unknown).
  void expire();
  // True while bytes wait for more: the caller must call expire() if nothing
  // arrives within kEscDelay.
  bool pending() const { return !buffer_.empty() || dropping_; }

  bool hasKey() const { return !keys_.empty(); }
  Key take();

  // The work done so far, as bytes looked at (a byte looked at again counts
  // again), so tests can tell that the cost of any input grows with its
  // length and no faster.
  std::size_t bytesExamined() const { return examined_; }

 private:
  void decode(bool final);

  std::vector<KeyString> terminalKeys_;
  std::string buffer_;
  std::deque<Key> keys_;
  bool dropping_ = false;  // inside an overlong sequence
  std::size_t examined_ = 0;
};

}  // namespace qx
