#!/usr/bin/env bash
# QXCAL_OPTIONS: default options in the command line's words, quoting as a
# shell's, the command line winning over them, and a bad word refused with
# the variable named before the terminal is touched.
source "$(dirname "$0")/harness.sh" "$1"

# --- refusals: status 2, one line naming the variable -----------------------
refused() {
  local options=$1 want=$2
  QXCAL_OPTIONS=$options "$QX_BIN" </dev/null >/dev/null 2>"$QX_TMP/err"
  local status=$?
  qx_check "QXCAL_OPTIONS=$options: status 2" test $status -eq 2
  qx_check "QXCAL_OPTIONS=$options: '$want'" grep -qxF -- "$want" "$QX_TMP/err"
}
refused "--no-such-option" "qxcal: QXCAL_OPTIONS: unknown option '--no-such-option'"
refused "--sound=loud" "qxcal: QXCAL_OPTIONS: --sound must be auto, alsa, pcspkr or none, not 'loud'"
refused "--start='1993-11-11" "qxcal: QXCAL_OPTIONS: a ' quote is not closed"
refused "--sound=none 12-25-93" "qxcal: QXCAL_OPTIONS: '12-25-93' is not an option; it holds options only"
# The same word on the command line gets the same message without the name.
"$QX_BIN" --sound=loud </dev/null >/dev/null 2>"$QX_TMP/err"
qx_check "on the command line: the same message" \
  grep -qxF "qxcal: --sound must be auto, alsa, pcspkr or none, not 'loud'" "$QX_TMP/err"
qx_check "--help from the variable" bash -c "QXCAL_OPTIONS=--help '$QX_BIN' | grep -q '^Usage: qxcal'"

# --- defaults in force, with a quoted value ----------------------------------
QX_ENV=(QXCAL_OPTIONS="--start='1993-11-11 09:00:00' --sound=none")
qx_start
qx_check "the variable's moment" qx_wait_for "November 1993"
qx_expect_text 4 5 " 11-11-93 "
qx_keys Escape
qx_check "Esc ends it" qx_wait_exit
qx_expect_exit_status 0

# --- the command line wins -----------------------------------------------------
qx_start --start="1994-02-10 09:00:00"
qx_check "the command line's moment" qx_wait_for "February 1994"
qx_expect_text 4 5 " 02-10-94 "
qx_keys Escape
qx_check "Esc ends it" qx_wait_exit

qx_done
