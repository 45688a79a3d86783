#include "platform/os/terminal_shell_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/os/terminal_signals.h"

namespace qx {
namespace {

// Empty when the directory has no name: removed, or out of reach.
std::string workingDirectory() {
  char* path = getcwd(nullptr, 0);  // any length
  if (path == nullptr) return {};
  std::string out = path[0] == '/' ? path : "";
  std::free(path);
  return out;
}

constexpr std::string_view kNamelessLocation = "C:\\?";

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

bool writeAll(int fd, const std::string& text) {
  return write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::string singleQuoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Where the shell finds its start-up commands, whatever number they have in
// the calendar: one digit, as dash's redirections take one digit only, so
// that the shell's first command can close it.
constexpr int kStartupFd = 9;

// The shell's start-up commands as it reads them: where it can be had, a
// descriptor the shell inherits, named /dev/fd/9, so that no file outlives
// the shell whatever becomes of the calendar (killed, crashed) meanwhile.
// Else a private file (mode 0600) in $TMPDIR whose first command removes it;
// empty when neither can be made.
struct StartupCommands {
  std::string path;
  int fd = -1;  // the calendar's, handed to the shell as kStartupFd; -1 for a file
};

StartupCommands makeStartupCommands(const std::string& text) {
  int made = memfd_create("qxcal-shell", MFD_CLOEXEC);
  if (made >= 0) {
    // Above the standard three, which a closed stderr would hand out.
    int fd = fcntl(made, F_DUPFD_CLOEXEC, 3);
    close(made);
    if (fd >= 0) {
      // The shell reads the commands through a descriptor of its own; the
      // one it inherited is closed first, so its commands do not get it.
      std::string commands = "exec " + std::to_string(kStartupFd) + "<&-\n" + text;
      // /dev/fd needs /proc; without it the shell would read nothing.
      if (writeAll(fd, commands) && lseek(fd, 0, SEEK_SET) == 0 &&
          access(("/dev/fd/" + std::to_string(fd)).c_str(), R_OK) == 0) {
        return {"/dev/fd/" + std::to_string(kStartupFd), fd};
      }
      close(fd);
    }
  }
  const char* dir = std::getenv("TMPDIR");
  std::string path = std::string(dir && *dir ? dir : "/tmp") + "/qxcal-shell-XXXXXX";
  int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return {};
  bool ok = writeAll(fd, "rm -f -- " + singleQuoted(path) + "\n" + text);
  ok = close(fd) == 0 && ok;
  if (!ok) {
    unlink(path.c_str());
    return {};
  }
  return {path, -1};
}

// Closes the descriptors first..last; limit bounds the one-by-one way of
// kernels without close_range. Async-signal-safe.
void closeRange(unsigned first, unsigned last, unsigned limit) {
  if (first > last || close_range(first, last, 0) == 0) return;
  for (unsigned fd = first; fd <= last && fd < limit; ++fd) close(static_cast<int>(fd));
}

// Closes every descriptor above the standard three but keep and keepToo
// (either -1 for none). Async-signal-safe, for the child before exec:
// descriptors the calendar's libraries opened without close-on-exec (the
// sound library's, for one) must not reach the shell and all it starts.
void closeAllBut(int keep, int keepToo, unsigned limit) {
  unsigned from = 3;
  for (int k : {std::min(keep, keepToo), std::max(keep, keepToo)}) {
    if (k < static_cast<int>(from)) continue;
    closeRange(from, static_cast<unsigned>(k) - 1, limit);
    from = static_cast<unsigned>(k) + 1;
  }
  closeRange(from, ~0U, limit);
}

// Whether the terminal's foreground is a process group other than the
// program's and `group` that still has members: a shell that holds it now.
bool heldByAnother(pid_t group) {
  pid_t holder = tcgetpgrp(STDIN_FILENO);
  if (holder <= 0 || holder == getpgrp() || holder == group) return false;
  return kill(-holder, 0) == 0 || errno == EPERM;
}

// The child stopped (bash's suspend, Ctrl-Z in a shell without job control,
// a stop from outside) and would otherwise wait for ever, with the terminal
// its own. The program stops along with it, as a program that runs a shell
// does: the terminal back in its own process group and in the modes the
// child found (userModes), stopped as Ctrl-Z stops it, so that the shell
// that started the calendar has the terminal. Once continued (fg), it hands
// the terminal to the child in the child's own modes and continues it. Where
// the program cannot stop (no job control above it: the stop is discarded in
// an orphaned process group), or has no terminal (userModes null), the
// child is continued at once.
//
// Once it goes on, the terminal may be out of its reach: the shell above it
// ended while both were stopped (its process group orphaned, the program
// asked to end). No shell can bring the child back then, and it must not
// run again: a shell with job control takes the terminal as it pleases,
// also on its way out after a hang-up, from the shell that holds it now,
// and one without stops for ever waiting for it. So it is killed, and the
// wait for it ends; so is a child that stopped for a terminal it cannot
// have. lost: whether the terminal was out of reach.
void stopAlongWith(pid_t child, int stopSignal, const termios* userModes, bool& lost) {
  pid_t group = getpgid(child);
  auto send = [&](int sig) {
    if (group < 0 || group == getpgrp()) {
      kill(child, sig);  // not the program itself
    } else {
      killpg(group, sig);
    }
  };
  bool handedOver = true;
  if (userModes != nullptr) {
    termios childModes{};
    bool haveChildModes = tcgetattr(STDIN_FILENO, &childModes) == 0;
    struct sigaction ignore {};
    struct sigaction byDefault {};
    struct sigaction ttou {};
    struct sigaction tstp {};
    ignore.sa_handler = SIG_IGN;
    byDefault.sa_handler = SIG_DFL;
    sigaction(SIGTTOU, &ignore, &ttou);
    // Taken from the child only: with SIGTTOU ignored it could be taken from
    // any process group.
    if (!heldByAnother(group)) {
      tcsetpgrp(STDIN_FILENO, getpgrp());
      tcsetattr(STDIN_FILENO, TCSANOW, userModes);
    }
    sigaction(SIGTTOU, &byDefault, nullptr);
    sigaction(SIGTSTP, &byDefault, &tstp);  // ignored while a child runs
    raise(SIGTSTP);
    sigaction(SIGTSTP, &tstp, nullptr);
    // Continued in the background (bg, kill -CONT), the program stops again
    // here (SIGTTOU) until it is in the foreground.
    if (haveChildModes) tcsetattr(STDIN_FILENO, TCSANOW, &childModes);
    handedOver = group < 0 || tcsetpgrp(STDIN_FILENO, group) == 0;
    sigaction(SIGTTOU, &ttou, nullptr);
  }
  lost = !handedOver;
  // Where it is not the terminal of the session the program and the child
  // share, the child can take nothing from anyone, and goes on.
  pid_t session = getsid(0);
  bool shared = tcgetsid(STDIN_FILENO) == session && getsid(child) == session;
  if (!handedOver && (shared || stopSignal == SIGTTIN || stopSignal == SIGTTOU)) {
    send(SIGKILL);
    return;
  }
  send(SIGCONT);
}

}  // namespace

TerminalShellRunner::~TerminalShellRunner() {
  for (const auto& [text, fd] : handedOut_) close(fd);
}

std::string TerminalShellRunner::currentLocation() {
  std::string path = workingDirectory();
  std::string text = path.empty() ? std::string(kNamelessLocation) : "C:";
  for (char c : path) text += c == '/' ? '\\' : c;
  // O_PATH needs no right to read the directory, only to be in it.
  int fd = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    if (auto old = handedOut_.find(text); old != handedOut_.end()) close(old->second);
    handedOut_[text] = fd;
  }
  return text;
}

bool TerminalShellRunner::run(std::string_view commandLine) {
  std::string_view given =
      commandLine.substr(std::min(commandLine.find_first_not_of(' '), commandLine.size()));
  std::string_view cmd = trimBlanks(given);
  // The machine has the one drive C:; naming it (or any other) changes
  // nothing, as on a PC with one drive.
  if (isDriveName(cmd)) return true;
  std::string up = upper(cmd);
  if (up.rfind("CD", 0) == 0 &&
      (cmd.size() == 2 || cmd[2] == ' ' || cmd[2] == '\\' || cmd[2] == '.')) {
    // With the blanks at its end: a handed-out text may end in blanks.
    return changeDirectory(given.substr(2));
  }
  return spawn({"/bin/sh", "-c", std::string(commandLine)}, false);
}

bool TerminalShellRunner::changeDirectory(std::string_view given) {
  auto withDrive = [](std::string_view a) {
    return isDriveName(a.substr(0, 2)) ? std::string(a) : "C:" + std::string(a);
  };
  std::string_view exact = given.substr(std::min(given.find_first_not_of(' '), given.size()));
  std::string_view argument = trimBlanks(exact);
  if (argument.empty()) return true;  // CD alone only names the directory
  // A directory that is not there leaves the working directory as it is,
  // as the interpreter's CD does; the interpreter itself did run.
  if (auto known = handedOut_.find(withDrive(exact)); known != handedOut_.end()) {
    [[maybe_unused]] int ignored = fchdir(known->second);
    return true;
  }
  std::string path;
  for (char c : withDrive(argument).substr(2)) path += c == '\\' ? '/' : c;
  [[maybe_unused]] int ignored = chdir(path.c_str());
  return true;
}

namespace {

// What a POSIX shell does with $ENV, done by its start-up commands, since its
// ENV names ours: ENV is the user's again, as written, for the shells started
// from this one; the file it names is read after the same expansion the
// shell gives ENV (the way of a here-document: parameters, commands,
// arithmetic; a backslash quotes only $, ` and itself), and only when it can
// be opened, as the shell reads it. The text comes through a here-document
// so that nothing in it is taken as a command; the dot after it keeps a
// backslash at its end from joining the end marker.
std::string usersEnvCommands(const char* userEnv) {
  if (userEnv == nullptr) return "unset ENV\n";
  std::string out = "ENV=" + singleQuoted(userEnv) + "; export ENV\n";
  std::string text = userEnv;
  if (text.empty()) return out;
  std::string marker = "QXCAL_ENV_END";
  while (text.find(marker) != std::string::npos) marker += '_';
  return out + "IFS= read -r qxcal_env <<" + marker + "\n" + text + ".\n" + marker + "\n" +
         "qxcal_env=${qxcal_env%.}\n"
         // Not looked for along $PATH, as "." would.
         "case $qxcal_env in */*) ;; ?*) qxcal_env=./$qxcal_env ;; esac\n"
         // An ENV that expands to nothing names no file.
         "if [ -n \"$qxcal_env\" ] && [ -r \"$qxcal_env\" ]; then . \"$qxcal_env\"; fi\n"
         "unset qxcal_env\n";
}

// The path as a POSIX shell's expansion of $ENV gives it back unchanged.
std::string unexpanded(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '\\' || c == '$' || c == '`') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

InteractiveShell interactiveShellFor(const std::string& program, const char* userEnv) {
  std::string name = program.substr(program.find_last_of('/') + 1);
  InteractiveShell shell{{program}, {}, {}};
  // The calendar's own screen tells the user to type EXIT, the word of the
  // PC's interpreter; Unix shells know only "exit". Shells that take a
  // start-up file of ours learn the capital word too, after the user's own
  // start-up files have run as usual.
  if (name == "bash") {
    shell.argv = {program, "--rcfile", ""};
    shell.startupText =
        "[ -f /etc/bash.bashrc ] && . /etc/bash.bashrc\n"
        "[ -f ~/.bashrc ] && . ~/.bashrc\n"
        "alias EXIT=exit\n";
  } else if (name == "sh" || name == "dash" || name == "ash" || name == "ksh" || name == "mksh") {
    shell.environment = {{"ENV", ""}};
    shell.startupText = usersEnvCommands(userEnv) + "alias EXIT=exit\n";
  } else if (name == "fish") {
    shell.argv = {program, "--init-command", "alias EXIT exit"};
  }
  return shell;
}

void pointAtStartup(InteractiveShell& shell, const std::string& path) {
  for (std::string& a : shell.argv) {
    if (a.empty()) a = path;
  }
  // The one variable that names it is ENV, which the shell expands.
  for (auto& [variable, value] : shell.environment) {
    if (value.empty()) value = unexpanded(path);
  }
}

bool TerminalShellRunner::runInteractive() {
  const char* shellVariable = std::getenv("SHELL");
  std::string program = shellVariable && *shellVariable ? shellVariable : "/bin/sh";
  InteractiveShell shell = interactiveShellFor(program, std::getenv("ENV"));
  StartupCommands startup;
  if (!shell.startupText.empty()) {
    startup = makeStartupCommands(shell.startupText);
    // Without the commands the shell still runs; only EXIT is not known to it.
    if (startup.path.empty()) {
      shell = InteractiveShell{{program}, {}, {}};
    } else {
      pointAtStartup(shell, startup.path);
    }
  }
  bool started = spawn(shell.argv, true, shell.environment, startup.fd);
  if (startup.fd >= 0) {
    close(startup.fd);
  } else if (!startup.path.empty()) {
    unlink(startup.path.c_str());  // a shell that never ran its first command
  }
  return started;
}

bool TerminalShellRunner::spawn(const std::vector<std::string>& args, bool interactive,
                                const ShellEnvironment& environment, int inheritedFd) {
  if (beforeChild) beforeChild(interactive);
  // The child reports a failed exec through this pipe; a successful exec
  // closes it unwritten.
  int report[2];
  bool started = false;
  bool terminalLost = false;
  if (pipe2(report, O_CLOEXEC) == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The child's environment is made here, before fork: between fork and
    // exec only async-signal-safe calls are sound while the tone thread runs.
    std::vector<std::string> changed;
    for (const auto& [variable, value] : environment) changed.push_back(variable + "=" + value);
    std::vector<char*> envp;
    for (std::string& c : changed) envp.push_back(c.data());
    for (char** e = environ; e && *e; ++e) {
      bool replaced = false;
      for (const auto& [variable, value] : environment) {
        std::string_view entry(*e);
        if (entry.size() > variable.size() && entry.substr(0, variable.size()) == variable &&
            entry[variable.size()] == '=') {
          replaced = true;
        }
      }
      if (!replaced) envp.push_back(*e);
    }
    envp.push_back(nullptr);
    rlimit files{};
    unsigned limit = getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < 65536
                         ? static_cast<unsigned>(files.rlim_cur)
                         : 65536;
    // The terminal's modes as the child gets them: the user's own, the
    // calendar's full-screen mode already left.
    termios userModes{};
    bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &userModes) == 0;
    pid_t pid = fork();
    if (pid == 0) {
      terminal_signals::resetInChild();
      int reportFd = report[1];
      auto fail = [&reportFd] {
        int err = errno;
        [[maybe_unused]] ssize_t n = write(reportFd, &err, sizeof err);
        _exit(127);
      };
      if (inheritedFd >= 0) {
        if (reportFd == kStartupFd) {
          int moved = fcntl(reportFd, F_DUPFD_CLOEXEC, kStartupFd + 1);
          if (moved < 0) fail();
          reportFd = moved;
        }
        // dup2 leaves the copy open across exec.
        if (inheritedFd == kStartupFd ? fcntl(kStartupFd, F_SETFD, 0) != 0
                                      : dup2(inheritedFd, kStartupFd) != kStartupFd) {
          fail();
        }
      }
      closeAllBut(inheritedFd >= 0 ? kStartupFd : -1, reportFd, limit);
      execvpe(argv[0], argv.data(), envp.data());
      fail();
    }
    close(report[1]);
    if (pid > 0) {
      int err = 0;
      ssize_t n;
      do {
        n = read(report[0], &err, sizeof err);
      } while (n < 0 && errno == EINTR);
      started = n == 0;
      for (;;) {
        int status = 0;
        pid_t got = waitpid(pid, &status, WUNTRACED);
        if (got < 0 && errno == EINTR) continue;
        if (got != pid || !WIFSTOPPED(status)) break;
        stopAlongWith(pid, WSTOPSIG(status), terminal ? &userModes : nullptr, terminalLost);
      }
    }
    close(report[0]);
  }
  // A shell with job control may have kept the terminal for its own process
  // group; take it back so that reading keys does not stop the program. Not
  // once the program lost it while stopped: another shell holds it now.
  if (isatty(STDIN_FILENO) && !terminalLost) {
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, getpgrp());
    signal(SIGTTOU, SIG_DFL);
  }
  if (afterChild) afterChild();
  return started;
}

}  // namespace qx
