// The command interpreter. The working location is shared with the program:
// what the interpreter's directory commands change stays in force for it.
#pragma once

#include <string>
#include <string_view>

namespace qx {

class ShellRunner {
 public:
  virtual ~ShellRunner() = default;

  // Runs the interpreter with one command line and waits for it. Directory
  // and drive commands ("CD\", "CD \WORK", "C:") change the program's own
  // working location. False when the interpreter could not be started.
  virtual bool run(std::string_view commandLine) = 0;
  // Runs the interactive interpreter on the terminal and waits until the user
  // leaves it. False when it could not be started.
  virtual bool runInteractive() = 0;
  // The working location as "X:\path" ("X:\" at the root).
  virtual std::string currentLocation() = 0;
};

}  // namespace qx
