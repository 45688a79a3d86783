// The command interpreter of the real machine. The calendar sees one drive,
// C:, whose directories are the machine's: the location text is "C:" and the
// program's working directory with "\" for "/". The directory commands the
// calendar gives ("CD\", "CD \path", "C:") act on the program's own working
// directory, and a text handed out by currentLocation() always leads back to
// the very directory it came from: the directory is kept open and returned
// to with fchdir, whatever characters its name holds (blanks at its end,
// which the interpreter's commands drop, included), and even when it was
// removed or renamed meanwhile. A directory without a name is "C:\?". Any
// other command line runs through /bin/sh -c; the interactive interpreter is
// $SHELL (else /bin/sh) in the working directory.
//
// The terminal is handed over around a child by the hooks, which the program
// sets: leave full-screen mode, quiet the sound, ignore the keyboard's
// interrupt signals; and afterwards take it all back. A child that stops
// itself stops the program along with it (or, where the program cannot
// stop, is continued at once), so the terminal is never left to a stopped
// child.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/shell_runner.h"

namespace qx {

using ShellEnvironment = std::vector<std::pair<std::string, std::string>>;

// How the user's interactive shell is started. An empty argument or
// variable value stands for the path the shell reads startupText from.
struct InteractiveShell {
  std::vector<std::string> argv;
  ShellEnvironment environment;
  std::string startupText;
};

// program: the shell's path ($SHELL); userEnv: the user's $ENV, kept in force.
InteractiveShell interactiveShellFor(const std::string& program, const char* userEnv);
// Puts the path the start-up text was written to where the shell's
// arguments and variables leave it empty.
void pointAtStartup(InteractiveShell& shell, const std::string& path);

class TerminalShellRunner : public ShellRunner {
 public:
  TerminalShellRunner() = default;
  ~TerminalShellRunner() override;
  TerminalShellRunner(const TerminalShellRunner&) = delete;
  TerminalShellRunner& operator=(const TerminalShellRunner&) = delete;

  bool run(std::string_view commandLine) override;
  bool runInteractive() override;
  std::string currentLocation() override;

  // interactive: the user's shell is about to start (the drawn rows go to
  // the normal screen); otherwise a one-command run.
  std::function<void(bool interactive)> beforeChild;
  std::function<void()> afterChild;

 private:
  // The argument as given, blanks at its end included.
  bool changeDirectory(std::string_view given);
  // Runs the program with the arguments and waits; false when it could not
  // be started at all. No descriptor above the standard three reaches the
  // child but inheritedFd, when not -1, which it gets as descriptor 9.
  bool spawn(const std::vector<std::string>& args, bool interactive,
             const ShellEnvironment& environment = {}, int inheritedFd = -1);

  std::map<std::string, int> handedOut_;  // location text -> the directory, open
};

}  // namespace qx
