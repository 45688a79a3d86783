#!/usr/bin/env bash
# The terminal program's screen as cells, for the web page's tests to compare
# with the page's: runs build/qxcal in tmux (80 x 25, as the end-to-end tests
# do) started at MOMENT, and prints a capture of its cells as one JSON line
# (tests/e2e/screen_cells.py) every tenth of a second for SECONDS.
#   native_screens.sh QXCAL MOMENT SECONDS
set -euo pipefail
e2e=$(cd "$(dirname "$0")/../../tests/e2e" && pwd)
# shellcheck source=../../tests/e2e/harness.sh
source "$e2e/harness.sh" "$1"
qx_start --start="$2" --sound=none
now() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }  # milliseconds
end=$(($(now) + $3 * 1000))
while (($(now) < end)); do
  _qx_capture | python3 "$e2e/screen_cells.py" cells 0 0
  sleep 0.1
done
