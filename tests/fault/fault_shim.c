/* A library preloaded into qxcal that makes one call to the operating
 * system go wrong, so that a test sees what the program does when the
 * machine says no. Set in the environment:
 *
 *   QXCAL_FAULT_CALL=NAME   the call to spoil (read, write, open, ...)
 *   QXCAL_FAULT_AT=N        its N-th call in the process, from 1
 *                           (0: every call)
 *   QXCAL_FAULT_MODE=MODE   fail (the default): -1 with a fitting errno, or
 *                           null for dlopen; short: a read or write moves one
 *                           byte less than asked (half, for more than two);
 *                           block: the call waits QXCAL_FAULT_BLOCK_MS (1500)
 *                           first, as a slow device would, then goes on
 *   QXCAL_FAULT_ERRNO=E     the errno of a failure, instead of the fitting one
 *   QXCAL_FAULT_COUNT=FILE  at exit, "NAME COUNT" for each call made, and
 *                           "injected NAME N" when the fault struck
 *
 * Only the process that loaded it counts and spoils: the variable
 * LD_PRELOAD is taken out of its environment at once, so a shell or any
 * other program it starts runs unspoiled, and a forked child before its
 * exec does nothing here but pass calls on. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

enum call {
  C_READ, C_WRITE, C_POLL, C_OPEN, C_CLOSE, C_RENAME, C_FSYNC, C_FORK, C_EXECVPE,
  C_WAITPID, C_PTHREAD_CREATE, C_MEMFD_CREATE, C_DLOPEN, C_TCSETATTR, C_TCGETATTR,
  C_IOCTL, C_PIPE2, C_FCNTL, C_MKOSTEMP, C_FCHMOD, C_STAT, C_LSTAT, C_FSTAT, C_ACCESS,
  C_DUP2, C_LSEEK, C_MKDIR, C_UNLINK, C_CHDIR, C_FCHDIR, C_GETCWD, C_SIGACTION,
  C_TCSETPGRP, C_CLOSE_RANGE, C_ISATTY, C_COUNT
};

static const char *const names[C_COUNT] = {
  "read", "write", "poll", "open", "close", "rename", "fsync", "fork", "execvpe",
  "waitpid", "pthread_create", "memfd_create", "dlopen", "tcsetattr", "tcgetattr",
  "ioctl", "pipe2", "fcntl", "mkostemp", "fchmod", "stat", "lstat", "fstat", "access",
  "dup2", "lseek", "mkdir", "unlink", "chdir", "fchdir", "getcwd", "sigaction",
  "tcsetpgrp", "close_range", "isatty"};

/* What each call fails with where the system could say so. */
static const int fitting[C_COUNT] = {
  EIO, EIO, EINTR, EACCES, EIO, EACCES, EIO, EAGAIN, ENOENT,
  EINTR, EAGAIN, ENOSYS, 0, EINTR, EIO,
  ENOTTY, EMFILE, EBADF, ENOSPC, EPERM, EACCES, EACCES, EIO, EACCES,
  EBADF, ESPIPE, EACCES, EACCES, EACCES, EACCES, ENOENT, EINVAL,
  ENOTTY, ENOSYS, ENOTTY};

static unsigned long counts[C_COUNT];
static int target = -1;
static unsigned long at;
static int mode; /* 0 fail, 1 short, 2 block */
static int failErrno;
static long blockMs = 1500;
static pid_t owner;
static char countFile[4096];
static int struck;

static void writeCounts(void) {
  if (getpid() != owner || countFile[0] == 0) return;
  int (*realOpen)(const char *, int, ...) = dlsym(RTLD_NEXT, "open");
  ssize_t (*realWrite)(int, const void *, size_t) = dlsym(RTLD_NEXT, "write");
  int fd = realOpen(countFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char line[128];
  for (int c = 0; c < C_COUNT; ++c) {
    unsigned long n = __atomic_load_n(&counts[c], __ATOMIC_RELAXED);
    if (n == 0) continue;
    int len = snprintf(line, sizeof line, "%s %lu\n", names[c], n);
    if (realWrite(fd, line, (size_t)len) < 0) break;
  }
  /* The exec is spoiled in the child, which says nothing here: the N-th
   * fork's child is the one. */
  if (target == C_EXECVPE && counts[C_FORK] >= (at ? at : 1)) struck = 1;
  if (struck) {
    int len = snprintf(line, sizeof line, "injected %s %lu\n", names[target], at);
    if (realWrite(fd, line, (size_t)len) < 0) {
    }
  }
  close(fd);
}

__attribute__((constructor)) static void setUp(void) {
  owner = getpid();
  unsetenv("LD_PRELOAD");
  const char *call = getenv("QXCAL_FAULT_CALL");
  for (int c = 0; call && c < C_COUNT; ++c) {
    if (strcmp(call, names[c]) == 0) target = c;
  }
  const char *n = getenv("QXCAL_FAULT_AT");
  at = n ? strtoul(n, NULL, 10) : 0;
  const char *m = getenv("QXCAL_FAULT_MODE");
  mode = m && strcmp(m, "short") == 0 ? 1 : m && strcmp(m, "block") == 0 ? 2 : 0;
  const char *e = getenv("QXCAL_FAULT_ERRNO");
  failErrno = e ? atoi(e) : target >= 0 ? fitting[target] : EIO;
  const char *b = getenv("QXCAL_FAULT_BLOCK_MS");
  if (b) blockMs = atol(b);
  const char *f = getenv("QXCAL_FAULT_COUNT");
  if (f) snprintf(countFile, sizeof countFile, "%s", f);
  atexit(writeCounts);
}

/* Counts the call and says whether this one is spoiled. */
static int strike(int c) {
  if (getpid() != owner) return 0;
  unsigned long n = __atomic_add_fetch(&counts[c], 1, __ATOMIC_RELAXED);
  if (c != target || (at != 0 && n != at)) return 0;
  struck = 1;
  if (mode == 2) {
    struct timespec t = {blockMs / 1000, (blockMs % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
    return 0;
  }
  return mode == 0 ? 1 : 2;
}

#define REAL(name)                       \
  static __typeof__(&name) real_##name; \
  if (!real_##name) real_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)
#define FAIL(value) do { errno = failErrno; return value; } while (0)

/* Plain calls: fail or pass on; "short" means nothing more for these. */
#define WRAP(ret, name, params, args, failValue)        \
  ret name params {                                     \
    REAL(name);                          \
    if (strike(C_##name##_ID) == 1) FAIL(failValue);    \
    return real_##name args;                            \
  }

ssize_t read(int fd, void *buf, size_t count) {
  REAL(read);
  int s = strike(C_READ);
  if (s == 1) FAIL(-1);
  if (s == 2 && count > 1) count = count > 2 ? count / 2 : count - 1;
  return real_read(fd, buf, count);
}

ssize_t write(int fd, const void *buf, size_t count) {
  REAL(write);
  int s = strike(C_WRITE);
  if (s == 1) FAIL(-1);
  if (s == 2 && count > 1) count = count > 2 ? count / 2 : count - 1;
  return real_write(fd, buf, count);
}

int poll(struct pollfd *fds, nfds_t nfds, int timeout) {
  REAL(poll);
  if (strike(C_POLL) == 1) FAIL(-1);
  return real_poll(fds, nfds, timeout);
}

int open(const char *path, int flags, ...) {
  REAL(open);
  mode_t m = 0;
  if (flags & (O_CREAT | __O_TMPFILE)) {
    va_list ap;
    va_start(ap, flags);
    m = va_arg(ap, mode_t);
    va_end(ap);
  }
  if (strike(C_OPEN) == 1) FAIL(-1);
  return real_open(path, flags, m);
}

int close(int fd) {
  REAL(close);
  if (strike(C_CLOSE) == 1) {
    /* As Linux does: the descriptor is gone even when close reports an error. */
    real_close(fd);
    FAIL(-1);
  }
  return real_close(fd);
}

int rename(const char *from, const char *to) {
  REAL(rename);
  if (strike(C_RENAME) == 1) FAIL(-1);
  return real_rename(from, to);
}

int fsync(int fd) {
  REAL(fsync);
  if (strike(C_FSYNC) == 1) FAIL(-1);
  return real_fsync(fd);
}

pid_t fork(void) {
  REAL(fork);
  if (strike(C_FORK) == 1) FAIL(-1);
  return real_fork();
}

int execvpe(const char *file, char *const argv[], char *const envp[]) {
  REAL(execvpe);
  /* Called in the forked child, which counts nothing: spoil by the
   * variable's own rule there. */
  if (target == C_EXECVPE && (at == 0 || counts[C_FORK] == at)) FAIL(-1);
  return real_execvpe(file, argv, envp);
}

pid_t waitpid(pid_t pid, int *status, int options) {
  REAL(waitpid);
  if (strike(C_WAITPID) == 1) FAIL(-1);
  return real_waitpid(pid, status, options);
}

int pthread_create(pthread_t *thread, const pthread_attr_t *attr, void *(*start)(void *),
                   void *arg) {
  REAL(pthread_create);
  if (strike(C_PTHREAD_CREATE) == 1) return failErrno;
  return real_pthread_create(thread, attr, start, arg);
}

int memfd_create(const char *name, unsigned int flags) {
  REAL(memfd_create);
  if (strike(C_MEMFD_CREATE) == 1) FAIL(-1);
  return real_memfd_create(name, flags);
}

void *dlopen(const char *file, int flags) {
  REAL(dlopen);
  /* A library that is not there, so that dlerror says so as it would. */
  if (strike(C_DLOPEN) == 1) return real_dlopen("/nonexistent/qxcal-fault.so", flags);
  return real_dlopen(file, flags);
}

int tcsetattr(int fd, int actions, const struct termios *t) {
  REAL(tcsetattr);
  if (strike(C_TCSETATTR) == 1) FAIL(-1);
  return real_tcsetattr(fd, actions, t);
}

int tcgetattr(int fd, struct termios *t) {
  REAL(tcgetattr);
  if (strike(C_TCGETATTR) == 1) FAIL(-1);
  return real_tcgetattr(fd, t);
}

int ioctl(int fd, unsigned long request, ...) {
  REAL(ioctl);
  va_list ap;
  va_start(ap, request);
  void *arg = va_arg(ap, void *);
  va_end(ap);
  if (strike(C_IOCTL) == 1) FAIL(-1);
  return real_ioctl(fd, request, arg);
}

int pipe2(int fds[2], int flags) {
  REAL(pipe2);
  if (strike(C_PIPE2) == 1) FAIL(-1);
  return real_pipe2(fds, flags);
}

int fcntl(int fd, int cmd, ...) {
  REAL(fcntl);
  va_list ap;
  va_start(ap, cmd);
  void *arg = va_arg(ap, void *);
  va_end(ap);
  if (strike(C_FCNTL) == 1) FAIL(-1);
  return real_fcntl(fd, cmd, arg);
}

int mkostemp(char *templ, int flags) {
  REAL(mkostemp);
  if (strike(C_MKOSTEMP) == 1) FAIL(-1);
  return real_mkostemp(templ, flags);
}

#define C_fchmod_ID C_FCHMOD
WRAP(int, fchmod, (int fd, mode_t m), (fd, m), -1)
#define C_stat_ID C_STAT
WRAP(int, stat, (const char *p, struct stat *s), (p, s), -1)
#define C_lstat_ID C_LSTAT
WRAP(int, lstat, (const char *p, struct stat *s), (p, s), -1)
#define C_fstat_ID C_FSTAT
WRAP(int, fstat, (int fd, struct stat *s), (fd, s), -1)
#define C_access_ID C_ACCESS
WRAP(int, access, (const char *p, int m), (p, m), -1)
#define C_dup2_ID C_DUP2
WRAP(int, dup2, (int a, int b), (a, b), -1)
#define C_lseek_ID C_LSEEK
WRAP(off_t, lseek, (int fd, off_t o, int w), (fd, o, w), -1)
#define C_mkdir_ID C_MKDIR
WRAP(int, mkdir, (const char *p, mode_t m), (p, m), -1)
#define C_unlink_ID C_UNLINK
WRAP(int, unlink, (const char *p), (p), -1)
#define C_chdir_ID C_CHDIR
WRAP(int, chdir, (const char *p), (p), -1)
#define C_fchdir_ID C_FCHDIR
WRAP(int, fchdir, (int fd), (fd), -1)
#define C_getcwd_ID C_GETCWD
WRAP(char *, getcwd, (char *b, size_t n), (b, n), NULL)
#define C_sigaction_ID C_SIGACTION
WRAP(int, sigaction, (int s, const struct sigaction *a, struct sigaction *o), (s, a, o), -1)
#define C_tcsetpgrp_ID C_TCSETPGRP
WRAP(int, tcsetpgrp, (int fd, pid_t p), (fd, p), -1)
#define C_close_range_ID C_CLOSE_RANGE
WRAP(int, close_range, (unsigned a, unsigned b, int f), (a, b, f), -1)
#define C_isatty_ID C_ISATTY
WRAP(int, isatty, (int fd), (fd), 0)
