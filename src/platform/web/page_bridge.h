// What the program asks of the page it runs in, the one place that talks to
// JavaScript: the terminal's output and input, and the page's local time.
// The page (web/page.js) provides the other side on the module.
#pragma once

#include <string>

#include "platform/civil_time.h"

namespace qx::page {

// Hands bytes to the page's terminal.
void write(const std::string& bytes);
// Gives the page back control until the terminal has input or timeoutMs
// passed (-1: no limit); true when input is there. The program's state
// waits on the stack meanwhile (Asyncify), so the page stays responsive.
bool waitForInput(int timeoutMs);
// The bytes typed since the last call.
std::string takeInput();
// The page's local wall-clock time.
CivilMicros localTime();

}  // namespace qx::page
