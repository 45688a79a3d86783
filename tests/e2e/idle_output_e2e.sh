#!/usr/bin/env bash
# What an idle calendar sends its terminal: once the first screen is drawn,
# each second costs only the clock digits that changed and the move to them.
# No mode is set again and nothing is repainted on a wake that no stop,
# continue or resize caused. The program runs on a pseudo-terminal of its
# own here, so that every byte it writes is counted.
source "$(dirname "$0")/harness.sh" "$1"

python3 - "$QX_BIN" "$QX_TMP" >"$QX_TMP/idle" 2>&1 <<'PY'
import fcntl, os, pty, re, select, struct, sys, termios, time
binary, tmp = sys.argv[1], sys.argv[2]
pid, fd = pty.fork()
if pid == 0:
    os.environ.update(TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    os.execv(binary, [binary, "--start=1993-06-15 10:00:00", "--sound=none",
                      "--config-dir=" + tmp])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

def read_for(seconds):
    out, end = b"", time.monotonic() + seconds
    while (left := end - time.monotonic()) > 0:
        if select.select([fd], [], [], left)[0]:
            try:
                out += os.read(fd, 65536)
            except OSError:
                break
    return out

# The first screen, until the output has rested a while (the clock writes
# once a second, a few bytes).
first, deadline = b"", time.monotonic() + 15
while time.monotonic() < deadline:
    more = read_for(0.4)
    first += more
    if b"QX-Morlan" in first and not more:
        break
# Three seconds hold the upper bound; a loaded machine may still be late
# with the first tick, so the reading goes on, a little at a time, until one
# tick's digit has come (fifteen seconds more at most).
def has_digit(out):
    return re.search(rb"[0-9]", re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", out)) is not None

idle, deadline = read_for(3.0), time.monotonic() + 15
while not has_digit(idle) and time.monotonic() < deadline:
    idle += read_for(0.2)
os.write(fd, b"\x1b")
read_for(0.5)
os.waitpid(pid, 0)
print("first screen:", len(first), "bytes")
print("idle:", len(idle), "bytes", repr(idle[:300]))
# The digits, the colon between them when a minute turns, and the moves.
rest = re.sub(rb"\x1b\[[0-9;]*[CDGH]|[\b0-9:]", b"", idle)
ok = (b"QX-Morlan" in first and has_digit(idle)
      and len(idle) <= 40 and rest == b"")
print("left over:", repr(rest[:300]))
sys.exit(0 if ok else 1)
PY
status=$?
cat "$QX_TMP/idle"
qx_check "three idle seconds send only the changed clock digits" test "$status" -eq 0
qx_done
