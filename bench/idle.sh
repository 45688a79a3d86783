#!/usr/bin/env bash
# Idle cost of the calendar: runs build/qxcal (or the binary given as $1) in a
# private tmux server at 80 x 25 with nothing typed for SECONDS (10), then
# reports its CPU ticks and its wake-ups (voluntary context switches of all
# its threads) per second, the bytes it wrote to the terminal and its peak
# resident memory. A report,
# not a test: it asserts nothing.
#   bench/idle.sh [QXCAL] [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/qxcal}
seconds=${2:-10}
server=qxbench$$
tmp=$(mktemp -d)
trap 'tmux -L "$server" kill-server 2>/dev/null; rm -rf "$tmp" "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$server"' EXIT

tmux -L "$server" -f /dev/null new-session -d -x 80 -y 25 -s b -- \
  env TERM=tmux-256color LANG=C.UTF-8 "$bin" --config-dir="$tmp/config" --sound=none \
  --start="1993-01-15 10:00:00"
sleep 1.5  # start-up and the first full screen are not idle
pid=$(tmux -L "$server" display -p -t b '#{pane_pid}')

# Sums a field over every thread of the process.
switches() { awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}' /proc/"$pid"/task/*/status; }
ticks() { awk '{print $14 + $15}' /proc/"$pid"/stat; }
written() { awk '/^wchar/ {print $2}' /proc/"$pid"/io 2>/dev/null || echo 0; }

s0=$(switches) t0=$(ticks) w0=$(written)
sleep "$seconds"
s1=$(switches) t1=$(ticks) w1=$(written)

peak=$(awk '/^VmHWM/ {print $2}' /proc/"$pid"/status)
awk -v s=$((s1 - s0)) -v t=$((t1 - t0)) -v w=$((w1 - w0)) -v n="$seconds" -v hz="$(getconf CLK_TCK)" -v peak="$peak" 'BEGIN {
  printf "idle for %d s: %.1f wake-ups/s, %d CPU ticks (%.2f%% of one CPU), %.0f bytes/s to the terminal, peak memory %d KiB\n",
    n, s / n, t, 100 * t / hz / n, w / n, peak
}'
