// The program's launch at a real terminal: reads the options (the command
// line after QXCAL_OPTIONS), answers --help and --version, makes the refusals
// that must come before the terminal is touched, opens the logs, chooses the
// sound device, puts the terminal platform together, runs the calendar, and
// leaves the terminal as it found it, with the quit banner on the normal
// screen, however the program ends.
#pragma once

namespace qx {

// The exit status: 0 after a quit, 1 when the program cannot run here, 2 for
// wrong options.
int launch(int argc, char** argv);

}  // namespace qx
