// libFuzzer target for the key decoder: any bytes, split anywhere, with the
// Esc delay expiring anywhere, must decode without a fault, every byte must
// be accounted for once the delay has run out, and the work done must grow
// no faster than the input. The decoder holds a few terminal strings that
// overlap the built-in table and each other. Built and run by scripts/fuzz.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/tty/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using qx::Key;
  qx::KeyDecoder decoder({{"\x1b[P", Key::extended(qx::scan::kF4)},
                          {"\x1bp\r", Key::extended(qx::scan::kF1)},
                          {"\x1b"
                           "A",
                           Key::extended(qx::scan::kUp)},
                          {"\x1b[1;5P", Key::extended(qx::scan::kCtrlF1)},
                          {"\x1b[M", Key::character('m')}});
  // Each chunk starts with a byte that says how long it is and whether the
  // delay expires after it.
  std::size_t i = 0;
  while (i < size) {
    std::size_t take = 1 + data[i] % 8;
    bool expire = data[i] & 0x80;
    ++i;
    std::string_view piece(reinterpret_cast<const char*>(data + i), std::min(take, size - i));
    decoder.feed(piece);
    i += piece.size();
    if (expire) decoder.expire();
    while (decoder.hasKey()) {
      if (decoder.take().isNone()) std::abort();  // a key is never "no key"
    }
  }
  decoder.expire();
  while (decoder.hasKey()) decoder.take();
  if (decoder.pending()) std::abort();
  // A feed looks again at what is pending (at most one sequence's worth,
  // 64 bytes) and then at its own bytes once or twice.
  if (decoder.bytesExamined() > 2 * size + 66 * (size + 1)) std::abort();
  return 0;
}
