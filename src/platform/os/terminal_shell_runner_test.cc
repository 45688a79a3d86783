#include "platform/os/terminal_shell_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>

namespace qx {
namespace {

namespace fs = std::filesystem;

fs::path whereNow() {
  std::error_code error;
  fs::path p = fs::current_path(error);
  return error ? fs::path("(a directory without a name)") : p;
}

std::string locationOf(const fs::path& p) {
  std::string text = "C:";
  for (char c : p.string()) text += c == '/' ? '\\' : c;
  return text;
}

// Each test works in a temporary directory and gives the process its own
// working directory back afterwards.
class TerminalShellRunnerTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "qxcal-shell-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = fs::canonical(pattern);
    fs::create_directories(root_ / "work" / "deeper");
    fs::current_path(root_ / "work");
  }
  void TearDown() override {
    fs::current_path(saved_);
    fs::remove_all(root_);
  }

  fs::path saved_, root_;
  TerminalShellRunner shell;
};

TEST_F(TerminalShellRunnerTest, TheShellCommandsRoundTripLeadsBackToTheSameDirectory) {
  std::string here = shell.currentLocation();
  EXPECT_EQ(here, locationOf(root_ / "work"));
  // What the calendar's shell command does: to the root and back again.
  EXPECT_TRUE(shell.run("CD\\"));
  EXPECT_EQ(fs::current_path(), fs::path("/"));
  EXPECT_EQ(shell.currentLocation(), "C:\\");
  EXPECT_TRUE(shell.run(here.substr(0, 2)));
  EXPECT_TRUE(shell.run("CD " + here.substr(2)));
  EXPECT_EQ(fs::current_path(), root_ / "work");
}

TEST_F(TerminalShellRunnerTest, DirectoryCommandsInTheirDosForms) {
  struct Case {
    std::string command;
    fs::path after;  // relative to root_
  } cases[] = {
      {"cd deeper", "work/deeper"},
      {"CD..", "work"},
      {"CD " + locationOf(root_ / "work" / "deeper").substr(2), "work/deeper"},
      {"CD " + locationOf(root_), ""},  // with the drive in front
      {"CD \\no\\such\\place", ""},     // refused: the directory stays
      {"CD", ""},                       // only names the directory
      {"D:", ""},                       // there is only the one drive
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(shell.run(c.command)) << c.command;
    EXPECT_EQ(fs::current_path(), c.after.empty() ? root_ : root_ / c.after) << c.command;
  }
}

TEST_F(TerminalShellRunnerTest, APathWithABackslashInItsNameComesBackExactly) {
  fs::path odd = root_ / "a\\b";
  fs::create_directories(odd);
  fs::create_directories(root_ / "a" / "b");  // what a naive mapping would find
  fs::current_path(odd);
  std::string text = shell.currentLocation();
  shell.run("CD\\");
  shell.run("CD " + text.substr(2));
  EXPECT_EQ(fs::current_path(), odd);
}

// The calendar hands out the location, goes to the root for the prompt and
// comes back with the text. It comes back to the very directory it left,
// whatever its name and even when the directory has no name any more.
TEST_F(TerminalShellRunnerTest, TheRoundTripComesBackToTheVeryDirectoryWhateverBecameOfIt) {
  struct Case {
    const char* what;
    fs::path directory;               // the working directory at the start
    std::function<void()> before;     // done before the location is taken
    std::function<void()> whileAway;  // done at the prompt
  } cases[] = {
      {"a blank at the end of its name", root_ / "x ", {}, {}},
      {"only blanks for a name", root_ / "   ", {}, {}},
      {"a blank at the start", root_ / " y", {}, {}},
      {"removed before the shell", root_ / "gone", [&] { fs::remove(root_ / "gone"); }, {}},
      {"removed at the prompt", root_ / "later", {}, [&] { fs::remove(root_ / "later"); }},
      {"renamed at the prompt",
       root_ / "old",
       {},
       [&] { fs::rename(root_ / "old", root_ / "new"); }},
  };
  for (const Case& c : cases) {
    fs::create_directories(c.directory);
    fs::create_directories(root_ / "x");  // where a text with its blanks cut would lead
    fs::current_path(c.directory);
    struct stat left {};
    ASSERT_EQ(stat(".", &left), 0) << c.what;
    if (c.before) c.before();
    std::string here = shell.currentLocation();
    EXPECT_TRUE(shell.run("CD\\")) << c.what;
    EXPECT_EQ(fs::current_path(), fs::path("/")) << c.what;
    if (c.whileAway) c.whileAway();
    EXPECT_TRUE(shell.run(here.substr(0, 2))) << c.what;
    EXPECT_TRUE(shell.run("CD " + here.substr(2))) << c.what;
    struct stat back {};
    ASSERT_EQ(stat(".", &back), 0) << c.what;
    EXPECT_TRUE(back.st_dev == left.st_dev && back.st_ino == left.st_ino)
        << c.what << ": came back to " << whereNow();
    fs::current_path(root_);
  }
}

TEST_F(TerminalShellRunnerTest, OtherCommandsRunThroughTheShellWithTheTerminalHandedOver) {
  std::vector<std::string> events;
  shell.beforeChild = [&](bool interactive) {
    events.push_back(interactive ? "before interactive" : "before");
  };
  shell.afterChild = [&] { events.push_back("after"); };
  EXPECT_TRUE(shell.run("echo ran > marker"));
  EXPECT_TRUE(fs::exists(root_ / "work" / "marker"));
  EXPECT_TRUE(shell.run("exit 3"));  // it started; its status is its own business
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after", "before", "after"}));

  events.clear();
  const char* saved = getenv("SHELL");
  std::string savedShell = saved ? saved : "";
  setenv("SHELL", (root_ / "no-such-shell").c_str(), 1);
  EXPECT_FALSE(shell.runInteractive());
  setenv("SHELL", "/bin/true", 1);
  EXPECT_TRUE(shell.runInteractive());
  if (saved) {
    setenv("SHELL", savedShell.c_str(), 1);
  } else {
    unsetenv("SHELL");
  }
  // The terminal comes back even when the shell could not start.
  EXPECT_EQ(events, (std::vector<std::string>{"before interactive", "after", "before interactive",
                                              "after"}));
}

// The interactive shell gets its start-up commands through its environment,
// with the rest of the program's environment kept, and from no file in
// $TMPDIR: none is there while the shell runs, so none can be left behind
// when the calendar is killed meanwhile.
TEST_F(TerminalShellRunnerTest, TheShellsEnvironmentCarriesItsStartUpCommands) {
  fs::path sh = root_ / "sh";
  fs::create_directories(root_ / "tmp");
  std::ofstream(sh) << "#!/bin/sh\ncat \"$ENV\" > \"$OUT\"; ls -A \"$TMPDIR\" > \"$OUT.tmp\"\n";
  fs::permissions(sh, fs::perms::owner_all);
  std::map<std::string, std::optional<std::string>> saved;
  for (const char* name : {"SHELL", "OUT", "TMPDIR"}) {
    const char* value = getenv(name);
    saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
  }
  setenv("SHELL", sh.c_str(), 1);
  setenv("OUT", (root_ / "out").c_str(), 1);
  setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
  EXPECT_TRUE(shell.runInteractive());
  for (const auto& [name, value] : saved) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  auto read = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  std::string text = read(root_ / "out");
  EXPECT_NE(text.find("alias EXIT=exit"), std::string::npos) << text;
  EXPECT_EQ(read(root_ / "out.tmp"), "");
  EXPECT_TRUE(fs::is_empty(root_ / "tmp"));
}

// Descriptors the calendar's libraries open without close-on-exec (the
// sound library's, for one) reach neither a one-command run nor the user's
// shell, whatever their number; the shell's start-up commands come on 9,
// where its first command closes them even in dash, whatever their number
// in the calendar.
TEST_F(TerminalShellRunnerTest, NoDescriptorOfTheCalendarReachesTheShell) {
  int low = open("/dev/null", O_RDONLY);  // no O_CLOEXEC, as such a library
  ASSERT_GE(low, 3);
  ASSERT_EQ(dup2(low, 40), 40);
  // What is open among the descriptors a leak or the start-up commands
  // would take; a shell's own redirections move to 10 and above.
  std::string probe = "for n in 3 4 5 6 7 8 9 40 " + std::to_string(low) +
                      "; do [ -e /proc/$$/fd/$n ] && echo $n; done > \"$OUT\"";
  fs::path sh = root_ / "sh";
  std::ofstream(sh) << "#!/bin/sh\n" << probe << "\nhead -n 1 /dev/fd/9 > \"$OUT.first\"\n";
  fs::permissions(sh, fs::perms::owner_all);
  const char* saved = getenv("SHELL");
  std::string savedShell = saved ? saved : "";
  setenv("OUT", (root_ / "run").c_str(), 1);
  EXPECT_TRUE(shell.run(probe));
  setenv("OUT", (root_ / "interactive").c_str(), 1);
  setenv("SHELL", sh.c_str(), 1);
  EXPECT_TRUE(shell.runInteractive());
  if (saved) {
    setenv("SHELL", savedShell.c_str(), 1);
  } else {
    unsetenv("SHELL");
  }
  unsetenv("OUT");
  close(low);
  close(40);
  auto read = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(read(root_ / "run"), "");
  EXPECT_EQ(read(root_ / "interactive"), "9\n");
  EXPECT_EQ(read(root_ / "interactive.first"), "exec 9<&-\n");
}

// A real shell gets its start-up commands, and leaves on EXIT, and no file
// of them stays in $TMPDIR after it, also where no memory file can be made
// and they go through a file there: the test runs once more with every
// memfd_create refused (ctest -L faults).
class ShellWhenRefused : public TerminalShellRunnerTest {};

TEST_F(ShellWhenRefused, AMemoryFileTheStartUpCommandsStillReachTheShell) {
  if (access("/bin/sh", X_OK) != 0) GTEST_SKIP() << "no /bin/sh";
  fs::create_directories(root_ / "tmp");
  std::ofstream(root_ / "input") << "EXIT\necho still-here\n";
  // Named sh, so that it gets the commands of the shells that take $ENV.
  fs::path sh = root_ / "sh";
  std::ofstream(sh) << "#!/bin/sh\nexec /bin/sh -i < \"$IN\" > \"$OUT\" 2>&1\n";
  fs::permissions(sh, fs::perms::owner_all);
  std::map<std::string, std::optional<std::string>> saved;
  for (const char* name : {"SHELL", "IN", "OUT", "TMPDIR", "ENV"}) {
    const char* value = getenv(name);
    saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
  }
  setenv("SHELL", sh.c_str(), 1);
  setenv("IN", (root_ / "input").c_str(), 1);
  setenv("OUT", (root_ / "out").c_str(), 1);
  setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
  unsetenv("ENV");
  EXPECT_TRUE(shell.runInteractive());
  for (const auto& [name, value] : saved) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  std::ifstream in(root_ / "out");
  std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(out.find("still-here"), std::string::npos) << "EXIT did not leave the shell:\n" << out;
  EXPECT_EQ(out.find("not found"), std::string::npos) << out;
  EXPECT_TRUE(fs::is_empty(root_ / "tmp"));
}

// A child that stops itself (bash's suspend, Ctrl-Z in a shell without job
// control) is not waited for as if it still ran: without a terminal to hand
// back (standard input is /dev/null here) it is continued at once and the
// run ends when the child does.
TEST_F(TerminalShellRunnerTest, AChildThatStopsItselfGoesOn) {
  fs::path sh = root_ / "sh";
  std::ofstream(sh) << "#!/bin/sh\nkill -STOP $$\necho resumed > interactive\n";
  fs::permissions(sh, fs::perms::owner_all);
  int savedIn = dup(STDIN_FILENO);
  int null = open("/dev/null", O_RDONLY);
  ASSERT_GE(null, 0);
  ASSERT_EQ(dup2(null, STDIN_FILENO), STDIN_FILENO);
  close(null);
  const char* saved = getenv("SHELL");
  std::string savedShell = saved ? saved : "";
  setenv("SHELL", sh.c_str(), 1);
  EXPECT_TRUE(shell.runInteractive());
  EXPECT_TRUE(shell.run("kill -TSTP $$; echo resumed > one-command"));
  // Stopped for a terminal there is none of: nothing stands in its way.
  EXPECT_TRUE(shell.run("kill -TTIN $$; echo resumed > to-read"));
  EXPECT_TRUE(shell.run("kill -TTOU $$; echo resumed > to-write"));
  if (saved) {
    setenv("SHELL", savedShell.c_str(), 1);
  } else {
    unsetenv("SHELL");
  }
  dup2(savedIn, STDIN_FILENO);
  close(savedIn);
  EXPECT_TRUE(fs::exists(root_ / "work" / "interactive"));
  EXPECT_TRUE(fs::exists(root_ / "work" / "one-command"));
  EXPECT_TRUE(fs::exists(root_ / "work" / "to-read"));
  EXPECT_TRUE(fs::exists(root_ / "work" / "to-write"));
}

// A shell that never runs its start-up commands (killed at once, or one of
// its own kind) leaves no file of them behind either.
TEST_F(ShellWhenRefused, AMemoryFileAShellThatNeverReadsItsCommandsLeavesNoFile) {
  fs::create_directories(root_ / "tmp");
  fs::path sh = root_ / "sh";
  std::ofstream(sh) << "#!/bin/sh\nexit 0\n";
  fs::permissions(sh, fs::perms::owner_all);
  const char* savedShell = getenv("SHELL");
  const char* savedTmp = getenv("TMPDIR");
  std::string shellWas = savedShell ? savedShell : "", tmpWas = savedTmp ? savedTmp : "";
  setenv("SHELL", sh.c_str(), 1);
  setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
  EXPECT_TRUE(shell.runInteractive());
  savedShell ? setenv("SHELL", shellWas.c_str(), 1) : unsetenv("SHELL");
  savedTmp ? setenv("TMPDIR", tmpWas.c_str(), 1) : unsetenv("TMPDIR");
  EXPECT_TRUE(fs::is_empty(root_ / "tmp"));
}

// Without $SHELL, or with it empty, the shell is /bin/sh.
TEST_F(TerminalShellRunnerTest, WithoutAShellVariableTheShellIsBinSh) {
  if (access("/bin/sh", X_OK) != 0) GTEST_SKIP() << "no /bin/sh";
  const char* saved = getenv("SHELL");
  std::string was = saved ? saved : "";
  // Its input at its end at once, so that it leaves as soon as it started.
  int input = dup(STDIN_FILENO);
  int none = open("/dev/null", O_RDONLY);
  ASSERT_GE(none, 0);
  dup2(none, STDIN_FILENO);
  close(none);
  unsetenv("SHELL");
  EXPECT_TRUE(shell.runInteractive()) << "SHELL unset";
  setenv("SHELL", "", 1);
  EXPECT_TRUE(shell.runInteractive()) << "SHELL empty";
  dup2(input, STDIN_FILENO);
  close(input);
  saved ? setenv("SHELL", was.c_str(), 1) : unsetenv("SHELL");
}

// The shells that take a start-up file of ours leave on EXIT, as the
// calendar's shell screen tells the user; a shell without it goes on.
TEST(InteractiveShellTest, ExitInCapitalsLeavesTheShell) {
  fs::path dir = fs::temp_directory_path() / ("qxcal-exit-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "input") << "EXIT\necho still-here\n";
  auto runs = [&](const std::string& program, bool ours) {
    InteractiveShell shell = interactiveShellFor(program, nullptr);
    if (!ours) shell = InteractiveShell{{program}, {}, {}};
    std::ofstream(dir / "startup") << shell.startupText;
    std::string command = "cd '" + dir.string() + "' && env HOME='" + dir.string() + "'";
    for (auto& [variable, value] : shell.environment) {
      command += " " + variable + "='" + (value.empty() ? (dir / "startup").string() : value) + "'";
    }
    for (const std::string& a : shell.argv) {
      command += " '" + (a.empty() ? (dir / "startup").string() : a) + "'";
    }
    command += " -i < input > output 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), -1);
    std::ifstream in(dir / "output");
    std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return out.find("still-here") == std::string::npos;
  };
  for (std::string program : {"/bin/bash", "/bin/sh"}) {
    if (access(program.c_str(), X_OK) != 0) continue;
    EXPECT_TRUE(runs(program, true)) << program << " did not leave on EXIT";
    EXPECT_FALSE(runs(program, false)) << program << " knows EXIT by itself?";
  }
  fs::remove_all(dir);
}

std::string shellQuoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A POSIX shell expands $ENV itself. The user's own ENV, written with a
// variable in it, gets that expansion and stays what nested shells see; the
// path the calendar made for its start-up commands is never expanded, so
// nothing in it ($TMPDIR's name) runs. In dash, and in bash started as sh.
TEST(InteractiveShellTest, TheUsersEnvIsTheShellsOwnAndThePathOfOursIsNeverExpanded) {
  fs::path dir = fs::temp_directory_path() / ("qxcal-env-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "bin");
  fs::create_directories(dir / "home");
  std::ofstream(dir / "home" / ".shrc") << "echo shrc-read\n";
  // Where a TMPDIR holding a command substitution puts the start-up file.
  fs::path odd = dir / "$(touch ran)`touch ran2`\\$HOME";
  fs::create_directories(odd);
  fs::create_symlink("/bin/bash", dir / "bin" / "sh");
  std::ofstream(dir / "input") << "alias EXIT >/dev/null 2>&1 && echo exit-known\n"
                                  "printf 'env=%s\\n' \"${ENV-unset}\"\n"
                                  "/bin/sh -c 'printf \"nested=%s\\n\" \"${ENV-unset}\"'\n"
                                  "exit\n";
  auto read = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  struct Case {
    const char* userEnv;  // nullptr: none
    fs::path startup;     // where the start-up text is
    const char* expected;
  } cases[] = {
      {"$HOME/.shrc", dir / "startup",
       "shrc-read\nexit-known\nenv=$HOME/.shrc\nnested=$HOME/.shrc\n"},
      {nullptr, dir / "startup", "exit-known\nenv=unset\nnested=unset\n"},
      {"$HOME/.shrc", odd / "startup",
       "shrc-read\nexit-known\nenv=$HOME/.shrc\nnested=$HOME/.shrc\n"},
      // A file that cannot be opened is passed over without a word.
      {"$HOME/missing", dir / "startup", "exit-known\nenv=$HOME/missing\nnested=$HOME/missing\n"},
      // Nor one that names nothing once expanded.
      {"$UNSET", dir / "startup", "exit-known\nenv=$UNSET\nnested=$UNSET\n"},
      // Nothing of the user's ENV is run as a command of ours.
      {"x\nQXCAL_ENV_END\ntouch ran", dir / "startup",
       "exit-known\nenv=x\nQXCAL_ENV_END\ntouch ran\nnested=x\nQXCAL_ENV_END\ntouch ran\n"},
  };
  for (const fs::path& program : {fs::path("/bin/dash"), dir / "bin" / "sh"}) {
    if (access(program.c_str(), X_OK) != 0) continue;
    for (const Case& c : cases) {
      std::string what = program.string() + " with ENV '" + (c.userEnv ? c.userEnv : "(unset)") +
                         "'" + ", start-up commands in " + c.startup.string();
      InteractiveShell shell = interactiveShellFor(program, c.userEnv);
      pointAtStartup(shell, c.startup);
      std::ofstream(c.startup) << shell.startupText;
      std::string command =
          "cd " + shellQuoted(dir.string()) +
          " && env -i PATH=/usr/bin:/bin HOME=" + shellQuoted((dir / "home").string());
      for (auto& [variable, value] : shell.environment) {
        command += " " + variable + "=" + shellQuoted(value);
      }
      for (const std::string& a : shell.argv) command += " " + shellQuoted(a);
      command += " -i < input > output 2> errors";
      EXPECT_NE(std::system(command.c_str()), -1);
      EXPECT_EQ(read(dir / "output"), c.expected) << what << "\n" << read(dir / "errors");
      // Not a word from the dot command that reads the user's file.
      EXPECT_EQ(read(dir / "errors").find(": .: "), std::string::npos) << what << "\n"
                                                                       << read(dir / "errors");
      EXPECT_FALSE(fs::exists(dir / "ran") || fs::exists(dir / "ran2"))
          << what << ": the path was expanded";
      fs::remove(dir / "ran");
      fs::remove(dir / "ran2");
    }
  }
  fs::remove_all(dir);
}

TEST(InteractiveShellTest, TheUsersOwnStartUpFilesStayInForce) {
  InteractiveShell bash = interactiveShellFor("/usr/bin/bash", nullptr);
  EXPECT_EQ(bash.argv, (std::vector<std::string>{"/usr/bin/bash", "--rcfile", ""}));
  EXPECT_NE(bash.startupText.find(". ~/.bashrc"), std::string::npos);
  InteractiveShell dash = interactiveShellFor("/bin/dash", "/home/u/.shinit");
  EXPECT_EQ(dash.environment, (ShellEnvironment{{"ENV", ""}}));
  EXPECT_NE(dash.startupText.find("/home/u/.shinit"), std::string::npos);
  InteractiveShell zsh = interactiveShellFor("/usr/bin/zsh", nullptr);
  EXPECT_EQ(zsh.argv, (std::vector<std::string>{"/usr/bin/zsh"}));
  EXPECT_TRUE(zsh.startupText.empty());
}

}  // namespace
}  // namespace qx
