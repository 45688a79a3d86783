#!/usr/bin/env python3
"""Makes one call to the operating system fail at a time on a whole session
of qxcal, and checks that each run ends as a user expects.

    fault_session.py QXCAL SHIM [--budget SECONDS] [--jobs N] [--only CALL]

A session on a pseudo-terminal of its own, driven from here: start, keys,
a tone, the title heading edited and saved, the shell and back, a resize, a
stop and continue, the quit. A first run with the shim counting finds how
often the session calls each function; then each call is spoiled in turn
(the preloaded fault_shim.c: a failure with a fitting errno, a short read or
write, a call that blocks a while) at its N-th call, N over every call of
the session, or a sample of them where a call repeats more than
SAMPLE_ALL times: the first SAMPLE_HEAD, the last SAMPLE_TAIL and
SAMPLE_SPREAD spread evenly between.

Each run must end as a user expects: the program ends by itself at the quit
(or at once with a message of its own, where it could not go on), is never
killed by a signal, never hangs past its bound; the terminal is given back
(its modes as they were, the normal screen, the cursor shown, keypad-transmit
off); the heading file holds the old heading or the new one, nothing else,
with nothing else left beside it; no file stays in $TMPDIR.
"""

import argparse
import concurrent.futures
import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

SAMPLE_ALL = 40
SAMPLE_HEAD = 15
SAMPLE_TAIL = 5
SAMPLE_SPREAD = 15
# A call that blocks costs its wait in every run, so fewer of those: the
# first and last few and some between, BLOCK_SAMPLE in all at most.
BLOCK_SAMPLE = 8

# The calls spoiled, and how: each (call, mode) is a sweep over N.
SWEEPS = [(c, "fail") for c in (
    "read", "write", "poll", "open", "close", "rename", "fsync", "fork", "execvpe",
    "waitpid", "pthread_create", "memfd_create", "dlopen", "tcsetattr", "tcgetattr",
    "ioctl", "pipe2", "fcntl", "mkostemp", "fchmod", "stat", "lstat", "fstat", "access",
    "dup2", "lseek", "mkdir", "unlink", "chdir", "fchdir", "getcwd", "sigaction",
    "tcsetpgrp", "close_range", "isatty")] + [
    ("read", "short"), ("write", "short"),
    ("read", "block"), ("write", "block"), ("poll", "block"), ("waitpid", "block"),
    ("tcsetattr", "block"), ("fsync", "block"), ("rename", "block"),
]

OLD = b"Old Heading".ljust(40) + b"\x00\xd4\xef\x47"
NEW = b"Fault".ljust(40) + b"\x00\xd4\xef\x47"
SETTINGS = "!CAL$.$$$"
# The escapes of TERM=xterm that the program must leave behind it undone.
ENTER_ALTERNATE, LEAVE_ALTERNATE = b"\x1b[?1049h", b"\x1b[?1049l"
HIDE_CURSOR, SHOW_CURSOR = b"\x1b[?25l", b"\x1b[?25h"
KEYPAD_ON, KEYPAD_OFF = b"\x1b[?1h\x1b=", b"\x1b[?1l\x1b>"
RUN_BOUND = 40  # seconds a whole run may take, its stalls included


class Session:
    def __init__(self, qxcal, env, home):
        self.master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.cooked = termios.tcgetattr(slave)

        def controlling():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.proc = subprocess.Popen(
            [qxcal, "--start=1993-11-11 09:00:00", "--config-dir=" + home + "/config",
             "--sound-log=" + home + "/sound.log"],
            stdin=slave, stdout=slave, stderr=slave, env=env, cwd=home,
            preexec_fn=controlling, close_fds=True)
        os.close(slave)
        self.out = bytearray()
        self.deadline = time.monotonic() + RUN_BOUND
        self.key_log = env.get("QXCAL_KEY_LOG")

    def read_keys(self):
        try:
            with open(self.key_log, "rb") as f:
                return f.read().count(b"\n")
        except OSError:
            return 0

    def pump(self, seconds):
        """Reads what the program writes for at most `seconds`."""
        end = min(time.monotonic() + seconds, self.deadline)
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return
            ready, _, _ = select.select([self.master], [], [], left)
            if not ready:
                return
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            self.out += data

    def settle(self, quiet=0.06, most=1.5):
        """Reads until the program has written nothing for `quiet` seconds."""
        end = min(time.monotonic() + most, self.deadline)
        while time.monotonic() < end and self.proc.poll() is None:
            before = len(self.out)
            self.pump(quiet)
            if len(self.out) == before:
                return

    def wait_for(self, text, most, start=None):
        """Waits until `text` has come since output position `start` (now)."""
        start = len(self.out) if start is None else start
        end = min(time.monotonic() + most, self.deadline)
        while time.monotonic() < end and self.proc.poll() is None:
            if text in self.out[max(0, start - len(text)):]:
                return True
            self.pump(0.05)
        return text in self.out[max(0, start - len(text)):]

    def key(self, data, shell=False):
        """Types one key, and waits until the program has read it (its key
        log says so: keys typed into a stalled program would otherwise run
        together, Esc and F becoming Alt-F) and drawn what follows."""
        if self.proc.poll() is not None:
            return
        before = self.read_keys()
        try:
            os.write(self.master, data)
        except OSError:
            pass
        # A line the log lost (a write spoiled) costs one wait, no more.
        end = min(time.monotonic() + (0 if shell else 3), self.deadline)
        while self.read_keys() == before and time.monotonic() < end:
            if self.proc.poll() is not None:
                return
            self.pump(0.02)
        self.settle()

    def signal(self, sig):
        if self.proc.poll() is None:
            os.kill(self.proc.pid, sig)

    def end(self, bound):
        end = time.monotonic() + bound
        while time.monotonic() < end:
            if self.proc.poll() is not None:
                break
            self.pump(0.05)
        self.pump(0.05)
        return self.proc.poll()


def script(s):
    s.settle(most=3)
    s.key(b"\x1b[C")  # Right: the next month
    # The first key counts only once the first screen is complete, which
    # takes a moment after the start: from then on keys are read as typed.
    s.wait_for(b"Dec", 5)
    s.settle()
    s.key(b"\x1b[D")  # and back
    s.key(b"z")  # no command: a short low tone, which loads the sound library
    s.key(b"\x1b[15;5~")  # Ctrl-F5: the title editor
    s.key(b"\x1b")  # its first Esc clears the line
    for c in b"Fault":
        s.key(bytes([c]))
    s.key(b"\r")  # Save Title Heading?
    s.key(b"y")
    s.pump(0.3)
    before = len(s.out)
    s.key(b"\x1b[21;5~")  # Ctrl-F10: the shell
    # Its prompt, as root or not, or at least the banner above it.
    if (s.wait_for(b"# ", 3, before) or s.wait_for(b"$ ", 0.1, before)
            or b"EXIT" in s.out[before:]):
        s.key(b"exit\r", shell=True)
    s.settle(most=2)
    fcntl.ioctl(s.master, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
    s.settle()
    fcntl.ioctl(s.master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    s.settle()
    s.signal(signal.SIGTSTP)
    s.settle()
    s.signal(signal.SIGCONT)
    s.settle()
    # Esc: the quit; again, as a user would, where a fault has left the
    # calendar in a field (the shell's "exit" typed to the calendar, say).
    for _ in range(3):
        s.key(b"\x1b")
        if s.end(1) is not None:
            break


def last_pairs_closed(out, on, off):
    """Whether every `on` in the output is undone by a later `off`."""
    last_on = out.rfind(on)
    return last_on < 0 or out.rfind(off) > last_on


def run(qxcal, shim, call=None, at=0, mode="fail", counting=False):
    """One session; returns (problems, counts, injected)."""
    with tempfile.TemporaryDirectory(prefix="qxcal-fault-") as home:
        os.makedirs(home + "/config")
        os.makedirs(home + "/tmp")
        path = home + "/config/" + SETTINGS
        with open(path, "wb") as f:
            f.write(OLD)
        os.chmod(path, 0o444)
        env = {
            "PATH": "/usr/bin:/bin", "HOME": home, "TERM": "xterm", "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8", "SHELL": "/bin/sh", "TMPDIR": home + "/tmp",
            "LD_PRELOAD": shim, "QXCAL_FAULT_COUNT": home + "/counts",
            "QXCAL_KEY_LOG": home + "/keys.log",
            "QXCAL_FAULT_BLOCK_MS": "1000",
        }
        if call:
            env.update(QXCAL_FAULT_CALL=call, QXCAL_FAULT_AT=str(at), QXCAL_FAULT_MODE=mode)
        s = Session(qxcal, env, home)
        problems = []
        try:
            script(s)
            status = s.end(8)
            if status is None:
                problems.append("still running 8 s after Esc")
                s.proc.send_signal(signal.SIGTERM)
                status = s.end(5)
                if status is None:
                    problems.append("still running 5 s after SIGTERM")
                    s.proc.kill()
                    status = s.proc.wait()
        finally:
            if s.proc.poll() is None:
                s.proc.kill()
                s.proc.wait()
        out = bytes(s.out)
        if status < 0:
            problems.append("killed by " + signal.Signals(-status).name)
        elif status != 0 and b"qxcal: " not in out:
            problems.append("status %d without a message of its own" % status)
        try:
            now = termios.tcgetattr(s.master)
            if now[3] != s.cooked[3] or now[0] != s.cooked[0] or now[1] != s.cooked[1]:
                problems.append("terminal modes not restored (lflag %o, was %o)"
                                % (now[3], s.cooked[3]))
        except termios.error:
            pass
        for on, off, what in ((ENTER_ALTERNATE, LEAVE_ALTERNATE, "the alternate screen"),
                              (HIDE_CURSOR, SHOW_CURSOR, "the cursor hidden"),
                              (KEYPAD_ON, KEYPAD_OFF, "keypad-transmit mode")):
            if not last_pairs_closed(out, on, off):
                problems.append(what + " left on")
        with open(path, "rb") as f:
            kept = f.read()
        if kept not in (OLD, NEW):
            problems.append("the heading file holds %r" % kept)
        if sorted(os.listdir(home + "/config")) != [SETTINGS]:
            problems.append("the settings directory holds %s" % os.listdir(home + "/config"))
        if os.listdir(home + "/tmp"):
            problems.append("left in $TMPDIR: %s" % os.listdir(home + "/tmp"))
        counts, injected = {}, None
        try:
            with open(home + "/counts") as f:
                for line in f:
                    words = line.split()
                    if words[0] == "injected":
                        injected = (words[1], int(words[2]))
                    else:
                        counts[words[0]] = int(words[1])
        except FileNotFoundError:
            pass
        if counting and (status != 0 or not counts or kept != NEW or b"EXIT" not in out):
            problems.append("the counting run did not end cleanly:\n" + out[-2000:].decode("utf-8", "replace"))
        if problems:
            problems.append("its last output: %r" % out[-300:])
        os.close(s.master)
        return problems, counts, injected


def plain_run(qxcal):
    """The calendar as a user starts it, without a fault and without the
    options the session gives (no --start, no logs): it opens, and Esc ends
    it with status 0 and the terminal given back."""
    with tempfile.TemporaryDirectory(prefix="qxcal-plain-") as home:
        env = {"PATH": "/usr/bin:/bin", "HOME": home, "TERM": "xterm", "LANG": "C.UTF-8",
               "LC_ALL": "C.UTF-8", "XDG_CONFIG_HOME": home + "/config"}
        master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

        def controlling():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        proc = subprocess.Popen([qxcal], stdin=slave, stdout=slave, stderr=slave, env=env,
                                cwd=home, preexec_fn=controlling, close_fds=True)
        os.close(slave)
        out = bytearray()
        end = time.monotonic() + 15
        sent = 0
        while proc.poll() is None and time.monotonic() < end:
            ready, _, _ = select.select([master], [], [], 0.1)
            if ready:
                try:
                    out += os.read(master, 65536)
                except OSError:
                    break
            # Esc once the screen is taken, and again each second: a notice
            # at the start holds keys back while it stands.
            if ENTER_ALTERNATE in out and time.monotonic() > sent + 1:
                os.write(master, b"\x1b")
                sent = time.monotonic()
        problems = []
        try:
            # The terminal closes a moment before the process is gone.
            status = proc.wait(timeout=max(0.5, end - time.monotonic()))
        except subprocess.TimeoutExpired:
            proc.kill()
            problems.append("a plain start did not end at Esc within 15 s")
            status = proc.wait()
        if status != 0:
            problems.append("a plain start ended with status %d: %r" % (status, bytes(out[-300:])))
        if ENTER_ALTERNATE not in out or not last_pairs_closed(out, ENTER_ALTERNATE,
                                                               LEAVE_ALTERNATE):
            problems.append("a plain start did not take the screen and give it back")
        os.close(master)
        return problems


def sample(count, every=SAMPLE_ALL, head=SAMPLE_HEAD, tail=SAMPLE_TAIL, spread=SAMPLE_SPREAD):
    """Every N up to `every`; else the first `head`, the last `tail` and
    `spread` evenly between: the start-up, the quit, and the middle."""
    if count <= every:
        return list(range(1, count + 1))
    picked = set(range(1, head + 1)) | set(range(count - tail + 1, count + 1))
    inner = count - head - tail
    for k in range(spread):
        picked.add(head + 1 + (k * inner) // spread)
    return sorted(picked)


def sample_for(mode, count):
    if mode == "block":
        return sample(count, BLOCK_SAMPLE, 3, 2, 3)
    return sample(count)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("qxcal")
    parser.add_argument("shim")
    # The runs mostly wait for the program: several to a core.
    parser.add_argument("--jobs", type=int, default=6 * len(os.sched_getaffinity(0)))
    parser.add_argument("--only", default=None)
    args = parser.parse_args()
    qxcal, shim = os.path.abspath(args.qxcal), os.path.abspath(args.shim)
    started = time.monotonic()

    problems = plain_run(qxcal)
    if problems:
        print("fault_session: " + "\n  ".join(problems))
        return 1
    problems, counts, _ = run(qxcal, shim, counting=True)
    if problems:
        print("fault_session: the session without a fault fails:\n  " + "\n  ".join(problems))
        return 1
    counts["execvpe"] = counts.get("fork", 0)
    runs = []
    for call, mode in SWEEPS:
        if args.only and call != args.only:
            continue
        for n in sample_for(mode, counts.get(call, 0)):
            runs.append((call, n, mode))
    print("fault_session: calls of one session: " +
          ", ".join("%s %d" % kv for kv in sorted(counts.items())))
    failures = 0
    struck = 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = {pool.submit(run, qxcal, shim, call, n, mode): (call, n, mode)
                   for call, n, mode in runs}
        for future in concurrent.futures.as_completed(futures):
            call, n, mode = futures[future]
            found, _, injected = future.result()
            if injected:
                struck += 1
            if found:
                failures += 1
                print("fault_session: FAILED: %s %s at call %d:\n  %s"
                      % (call, mode, n, "\n  ".join(found)))
    print("fault_session: %d runs, %d faults injected (%d calls of %d kinds), %d failed, in %d s"
          % (len(runs), struck, len(runs), len({c for c, _, _ in runs}), failures,
             time.monotonic() - started))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
