#include "platform/os/local_time_source.h"

#include <linux/audit.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>

namespace qx {
namespace {

#if defined(__x86_64__)
constexpr unsigned kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kAuditArch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kAuditArch = 0;
#endif

using CapData = __user_cap_data_struct[_LINUX_CAPABILITY_U32S_3];

bool hasEffectiveSysTime() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  CapData data{};
  return syscall(SYS_capget, &header, data) == 0 &&
         (data[CAP_TO_INDEX(CAP_SYS_TIME)].effective & CAP_TO_MASK(CAP_SYS_TIME)) != 0;
}

bool dropEffectiveSysTime() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  CapData data{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  data[CAP_TO_INDEX(CAP_SYS_TIME)].effective &= ~CAP_TO_MASK(CAP_SYS_TIME);
  return syscall(SYS_capset, &header, data) == 0;
}

// A system call filter that ends the process at any call that could write the
// clock, before the call runs: clock_settime, adjtimex, clock_adjtime, and
// settimeofday with a time or a zone. settimeofday with neither passes.
bool forbidWritingTheClock() {
  constexpr unsigned kArgs = offsetof(seccomp_data, args);
  sock_filter program[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clock_settime, 3, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_adjtimex, 2, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clock_adjtime, 1, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_settimeofday, 1, 10),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
      // settimeofday: both pointers, all 64 bits of each, must be null.
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArgs),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 6),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArgs + 4),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 4),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArgs + 8),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 2),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArgs + 12),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
}

// Asks in a child process that cannot write the clock whatever it tries:
// "yes", "no", or what went wrong.
std::string askInChild(bool withSysTime) {
  pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    if (!withSysTime && !dropEffectiveSysTime()) _exit(3);
    if (!forbidWritingTheClock()) _exit(4);
    _exit(LocalTimeSource::maySetMachineClock() ? 1 : 0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return "no wait";
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS) return "tried to write the clock";
  if (!WIFEXITED(status)) return "died";
  switch (WEXITSTATUS(status)) {
    case 0:
      return "no";
    case 1:
      return "yes";
    case 3:
      return "capset failed";
    default:
      return "the filter could not be installed";
  }
}

// The kernel answers for this very process, and is asked without the clock
// being written: the asking runs under a filter that would end the process
// at any call that writes it. The tests run as root, with the capability.
TEST(LocalTimeSource, AsksWhetherTheClockMayBeSetWithoutWritingIt) {
  if (kAuditArch == 0) GTEST_SKIP() << "no system call filter for this processor here";
  EXPECT_EQ(askInChild(false), "no");
  if (hasEffectiveSysTime()) {
    EXPECT_EQ(askInChild(true), "yes");
  }
}

}  // namespace
}  // namespace qx
