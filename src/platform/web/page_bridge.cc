/*
 * Passes output, input and local time between the C++ program and the JavaScript page, with
 * buffers handed over as addresses in the WebAssembly heap.
 */
#include "platform/web/page_bridge.h"

#include <emscripten.h>

#include <array>

// clang-format off
EM_JS(void, qx_page_write, (const char* bytes, int length), {
  Module.qxWrite(HEAPU8.slice(bytes, bytes + length));
});

// Suspends the C++ caller until the page's promise settles, so the browser handles events
// meanwhile.
EM_ASYNC_JS(int, qx_page_wait, (int timeoutMs), {
  return await Module.qxWaitForInput(timeoutMs);
});

EM_JS(int, qx_page_input_length, (), { return Module.qxInputLength(); });

EM_JS(void, qx_page_take_input, (char* into, int length), {
  HEAPU8.set(Module.qxTakeInput(length), into);
});

// The address counts bytes but HEAP32 counts ints: 4096 becomes index 1024.
EM_JS(void, qx_page_local_time, (int* fields), {
  const now = new Date();
  const values = [now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getHours(),
                  now.getMinutes(), now.getSeconds(), now.getMilliseconds()];
  HEAP32.set(values, fields >> 2);
});
// clang-format on

namespace qx::page {

void write(const std::string& bytes) {
  if (!bytes.empty()) qx_page_write(bytes.data(), static_cast<int>(bytes.size()));
}

bool waitForInput(int timeoutMs) { return qx_page_wait(timeoutMs) != 0; }

std::string takeInput() {
  // Nothing awaits between asking the length and taking the bytes, so no page event comes in
  // between.
  std::string bytes(static_cast<std::size_t>(qx_page_input_length()), '\0');
  if (!bytes.empty()) qx_page_take_input(bytes.data(), static_cast<int>(bytes.size()));
  return bytes;
}

CivilMicros localTime() {
  std::array<int, 7> f{};
  qx_page_local_time(f.data());
  // Milliseconds become microseconds: 250 gives 250000.
  return toCivilMicros(CivilDate{f[0], f[1], f[2]}, TimeOfDay{f[3], f[4], f[5]}, f[6] * 1000);
}

}  // namespace qx::page
