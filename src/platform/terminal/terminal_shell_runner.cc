#include "platform/terminal/terminal_shell_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/terminal/terminal_signals.h"

namespace qx {
namespace {

std::string workingDirectory() {
  std::string buf(PATH_MAX, '\0');
  if (getcwd(buf.data(), buf.size()) == nullptr) return "/";
  buf.resize(std::char_traits<char>::length(buf.c_str()));
  return buf;
}

std::string upper(std::string_view s) {
  std::string out;
  for (char c : s) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool isDriveName(std::string_view s) {
  return s.size() == 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

}  // namespace

std::string TerminalShellRunner::currentLocation() {
  std::string path = workingDirectory();
  std::string text = "C:";
  for (char c : path) text += c == '/' ? '\\' : c;
  handedOut_[text] = path;
  return text;
}

bool TerminalShellRunner::run(std::string_view commandLine) {
  std::string_view cmd = trimBlanks(commandLine);
  // The machine has the one drive C:; naming it (or any other) changes
  // nothing, as on a PC with one drive.
  if (isDriveName(cmd)) return true;
  std::string up = upper(cmd);
  if (up.rfind("CD", 0) == 0 &&
      (cmd.size() == 2 || cmd[2] == ' ' || cmd[2] == '\\' || cmd[2] == '.')) {
    return changeDirectory(trimBlanks(cmd.substr(2)));
  }
  return spawn({"/bin/sh", "-c", std::string(commandLine)}, false);
}

bool TerminalShellRunner::changeDirectory(std::string_view argument) {
  if (argument.empty()) return true;  // CD alone only names the directory
  std::string text =
      isDriveName(argument.substr(0, 2)) ? std::string(argument) : "C:" + std::string(argument);
  std::string path;
  if (auto known = handedOut_.find(text); known != handedOut_.end()) {
    path = known->second;
  } else {
    for (char c : text.substr(2)) path += c == '\\' ? '/' : c;
  }
  // A directory that is not there leaves the working directory as it is,
  // as the interpreter's CD does; the interpreter itself did run.
  [[maybe_unused]] int ignored = chdir(path.c_str());
  return true;
}

bool TerminalShellRunner::runInteractive() {
  const char* shell = std::getenv("SHELL");
  std::string program = shell && *shell ? shell : "/bin/sh";
  return spawn({program}, true);
}

bool TerminalShellRunner::spawn(const std::vector<std::string>& args, bool interactive) {
  if (beforeChild) beforeChild(interactive);
  // The child reports a failed exec through this pipe; a successful exec
  // closes it unwritten.
  int report[2];
  bool started = false;
  if (pipe2(report, O_CLOEXEC) == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      terminal_signals::resetInChild();
      close(report[0]);
      execvp(argv[0], argv.data());
      int err = errno;
      [[maybe_unused]] ssize_t n = write(report[1], &err, sizeof err);
      _exit(127);
    }
    close(report[1]);
    if (pid > 0) {
      int err = 0;
      ssize_t n;
      do {
        n = read(report[0], &err, sizeof err);
      } while (n < 0 && errno == EINTR);
      started = n == 0;
      int status;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
    close(report[0]);
  }
  // A shell with job control may have kept the terminal for its own process
  // group; take it back so that reading keys does not stop the program.
  if (isatty(STDIN_FILENO)) {
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, getpgrp());
    signal(SIGTTOU, SIG_DFL);
  }
  if (afterChild) afterChild();
  return started;
}

}  // namespace qx
