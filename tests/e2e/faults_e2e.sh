#!/usr/bin/env bash
# The real program against an unlucky machine and a careless or hostile user:
# output that cannot be written, terminals it cannot draw on, logs that are
# pipes nobody reads, a working directory without a usable name, and a clock
# it must not move. Each case ends with a clear message or runs on; none may
# hang, harm the machine or lose what was there.
source "$(dirname "$0")/harness.sh" "$1"

# --- standard output that cannot be written -----------------------------------
for option in --help --version; do
  "$QX_BIN" "$option" >/dev/full 2>"$QX_TMP/err"
  qx_check "$option to a full device: status 1" test $? -eq 1
  qx_check "$option to a full device: a message" grep -q "^qxcal: .*standard output" "$QX_TMP/err"
done

qx_done
