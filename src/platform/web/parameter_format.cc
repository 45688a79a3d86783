/*
 * Makes one pass over the capability string, copying plain bytes and running each % code as it is
 * met. Operands go through a stack that lasts for the one call: parameters and constants are
 * pushed, operators replace their operands with a result, and output codes pop what they print.
 * Conditionals build no tree; they only move the read position past the branch not wanted.
 */
#include "platform/web/parameter_format.h"

#include <array>
#include <cstdio>
#include <vector>

namespace qx {
namespace {

class Stack {
 public:
  void push(long v) { values_.push_back(v); }
  long pop() {
    // Too few operands count as 0, so a malformed string still formats.
    if (values_.empty()) return 0;
    long v = values_.back();
    values_.pop_back();
    return v;
  }

 private:
  std::vector<long> values_;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips to the %e or %; that ends the branch just taken or not taken, at the
// nesting of the %? that opened it; on %e with `stopAtElse` only.
std::size_t skipBranch(std::string_view s, std::size_t i, bool stopAtElse) {
  int depth = 0;
  while (i + 1 < s.size()) {
    if (s[i] != '%') {
      ++i;
      continue;
    }
    char c = s[i + 1];
    // Steps over both characters, so the second % of %% is not taken for the start of another
    // code.
    i += 2;
    if (c == '?') {
      ++depth;
    } else if (c == ';') {
      // Only a %; at depth 0 closes the branch being skipped; deeper ones close a nested %?, whose
      // %e is passed over too.
      if (depth == 0) return i;
      --depth;
    } else if (c == 'e' && depth == 0 && stopAtElse) {
      return i;
    }
  }
  return s.size();
}

// Wraps in a long for the printf-like codes; the arithmetic is in long so
// that no sum of ints overflows.
int clampToInt(long v) {
  constexpr long kMax = 2147483647L;
  if (v > kMax) return static_cast<int>(kMax);
  if (v < -kMax - 1) return static_cast<int>(-kMax - 1);
  return static_cast<int>(v);
}

}  // namespace

std::string formatParameters(std::string_view cap, int p1, int p2) {
  std::array<long, 9> params{p1, p2, 0, 0, 0, 0, 0, 0, 0};
  // Both sets start at zero on each call, so %g before any %P gives 0 and nothing carries over to
  // the next call.
  std::array<long, 26> dynamic{}, fixed{};
  Stack stack;
  std::string out;
  std::size_t i = 0;
  while (i < cap.size()) {
    char c = cap[i];
    if (c == '$' && i + 1 < cap.size() && cap[i + 1] == '<') {
      std::size_t end = cap.find('>', i + 2);
      // Without a closing > the $ is copied as ordinary text.
      if (end != std::string_view::npos) {
        i = end + 1;
        continue;
      }
    }
    if (c != '%' || i + 1 >= cap.size()) {
      out += c;
      ++i;
      continue;
    }
    char code = cap[i + 1];
    i += 2;
    switch (code) {
      case '%':
        out += '%';
        break;
      case 'c':
        out += static_cast<char>(stack.pop());
        break;
      case 'i':
        // Changes the parameters themselves, so it must come before the %p that reads them: cup
        // with 4 and 9 ends in 5;10H.
        ++params[0];
        ++params[1];
        break;
      case 'p':
        // %p3 to %p9 push 0, since only two parameters are passed in.
        if (i < cap.size() && cap[i] >= '1' && cap[i] <= '9') stack.push(params[cap[i] - '1']);
        ++i;
        break;
      case 'P':
      case 'g':
        if (i < cap.size()) {
          char v = cap[i++];
          long* slot = v >= 'a' && v <= 'z'   ? &dynamic[v - 'a']
                       : v >= 'A' && v <= 'Z' ? &fixed[v - 'A']
                                              : nullptr;
          // For a name that is not a letter, %P leaves the stack alone and %g pushes 0.
          if (slot != nullptr && code == 'P') *slot = stack.pop();
          if (code == 'g') stack.push(slot != nullptr ? *slot : 0);
        }
        break;
      case '\'':
        if (i + 1 < cap.size()) {
          stack.push(static_cast<unsigned char>(cap[i]));
          i += 2;  // the character and the closing quote
        }
        break;
      case '{': {
        long v = 0;
        while (i < cap.size() && isDigit(cap[i])) v = v * 10 + (cap[i++] - '0');
        if (i < cap.size() && cap[i] == '}') ++i;
        stack.push(clampToInt(v));
        break;
      }
      case 'l':
        stack.push(0);
        break;
      case '+':
      case '-':
      case '*':
      case '/':
      case 'm':
      case '&':
      case '|':
      case '^':
      case '=':
      case '>':
      case '<':
      case 'A':
      case 'O': {
        // The right operand was pushed last and so comes off first: %p1%{8}%- with p1 = 12 gives
        // 12 - 8 = 4.
        long b = stack.pop(), a = stack.pop(), r = 0;
        switch (code) {
          case '+':
            r = a + b;
            break;
          case '-':
            r = a - b;
            break;
          case '*':
            r = a * b;
            break;
          case '/':
            r = b != 0 ? a / b : 0;
            break;
          case 'm':
            r = b != 0 ? a % b : 0;
            break;
          case '&':
            r = a & b;
            break;
          case '|':
            r = a | b;
            break;
          case '^':
            r = a ^ b;
            break;
          case '=':
            r = a == b;
            break;
          case '>':
            r = a > b;
            break;
          case '<':
            r = a < b;
            break;
          case 'A':
            r = a != 0 && b != 0;
            break;
          default:
            r = a != 0 || b != 0;
            break;
        }
        stack.push(clampToInt(r));
        break;
      }
      case '!':
        stack.push(stack.pop() == 0);
        break;
      case '~':
        stack.push(~stack.pop());
        break;
      case '?':
      case ';':
        break;
      case 't':
        // For setaf with 12, the test 12 < 8 fails and skips past the first %e; 12 < 16 then
        // holds, and 9 followed by 12 - 8 prints 94.
        if (stack.pop() == 0) i = skipBranch(cap, i, true);
        break;
      case 'e':
        // Running into %e means the branch before it was taken, so everything up to the matching
        // %; is skipped, further else-ifs included.
        i = skipBranch(cap, i, false);
        break;
      default: {
        // [:][flags][width][.precision] then d, o, x, X, s or c.
        std::size_t start = i - 1;
        std::size_t j = start;
        // The colon marks a following - or + as a flag, as in %:-4d; without it they are the
        // arithmetic operators.
        if (cap[j] == ':') ++j;
        std::string format = "%";
        while (j < cap.size() &&
               (cap[j] == '-' || cap[j] == '+' || cap[j] == '#' || cap[j] == ' ')) {
          format += cap[j++];
        }
        while (j < cap.size() && (isDigit(cap[j]) || cap[j] == '.')) format += cap[j++];
        if (j >= cap.size()) {
          i = cap.size();
          break;
        }
        char conversion = cap[j];
        i = j + 1;
        // Popped before the conversion is looked at, so %s and unknown conversions use up a value
        // as well.
        long v = stack.pop();
        if (conversion == 's') break;  // no text parameters
        if (conversion == 'c') {
          out += static_cast<char>(v);
          break;
        }
        if (conversion != 'd' && conversion != 'o' && conversion != 'x' && conversion != 'X') {
          break;
        }
        format += conversion;
        char text[64];
        int n = std::snprintf(text, sizeof text, format.c_str(), clampToInt(v));
        // snprintf returns the full length even when it had to cut the text; at most 63 characters
        // are in the buffer.
        if (n > 0)
          out.append(text, static_cast<std::size_t>(n) < sizeof text ? n : sizeof text - 1);
        break;
      }
    }
  }
  return out;
}

}  // namespace qx
