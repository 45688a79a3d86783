#!/usr/bin/env bash
# Bad settings files under the real calendar, as one table: files of every
# awkward size, junk and non-UTF-8 bytes, and things that are no file at all
# at the settings name. Each time the calendar starts at once and shows the
# heading the record holds or the placeholder, a save where one is tried is
# made or refused with the notice, Esc ends it, and nothing outside the
# settings directory is touched: not a file beside it, not what a link at
# the name points to, not the mode of a file the name shares (a hard link). Then a full disk at a save, on a 16 KiB tmpfs where
# this machine lets the test mount one: the notice, and the old file whole
# with its mode.
source "$(dirname "$0")/harness.sh" "$1"

settings_name='!CAL$.$$$'
placeholder="Press Ctrl-F5 to set a title heading"
failed_notice="Title Heading could not be Saved!"
real_bin=$QX_BIN

# A record as the calendar writes it: the heading padded to 40, the stamp.
record() { printf '%-40s\x00\xd4\xef\x47' "$1"; }

# A stand-in for a file of the user's own outside the settings directory.
outside=$QX_TMP/outside
mkdir -p "$outside"
record "Not The Calendar's" >"$outside/decoy"
chmod 640 "$outside/decoy"
# What of the machine a row could reach, listed before it and after: the
# files beside the settings directories, the decoy, /etc/passwd.
snapshot() {
  find "$outside" -printf '%p %y %m %s %T@\n'
  ls -A "$QX_TMP" | grep -v '^run'
  sha256sum /etc/passwd "$outside/decoy"
  stat -c '%a %s %Y' /etc/passwd
}

# What stands at a path: its kind and mode, a link's target, a file's bytes.
entry() {
  if [[ -L $1 ]]; then
    echo "link to $(readlink "$1")"
  elif [[ -f $1 ]]; then
    echo "file $(stat -c %a "$1") $({ sha256sum <"$1"; } 2>/dev/null | cut -c1-16)"
  else
    stat -c '%F %a' "$1" 2>/dev/null || echo "nothing"
  fi
}

# One row: NAME MAKE SHOWS SAVE, where MAKE puts something at the settings
# name in $dir (the settings directory, made fresh for the row), SHOWS is the
# heading to find in its box (or "placeholder", or "junk": any heading but
# the placeholder, the frame around it whole), SAVE is "-", "saved" or
# "refused".
make_empty() { : >"$dir/$settings_name"; }
make_1() { printf 'Q' >"$dir/$settings_name"; }
make_43() { record "Forty-Three Bytes" | head -c 43 >"$dir/$settings_name"; }
make_44_junk() {
  python3 -c 'import random, sys; r = random.Random(44); sys.stdout.buffer.write(bytes(r.getrandbits(8) for _ in range(44)))' \
    >"$dir/$settings_name"
}
make_45() { { record "Forty-Five Bytes"; printf '\n'; } >"$dir/$settings_name"; }
make_10mb() {
  { record "Ten Megabytes"; head -c 10485760 /dev/zero; } >"$dir/$settings_name"
  chmod 444 "$dir/$settings_name"
}
make_directory() { mkdir "$dir/$settings_name"; }
make_link_passwd() { ln -s /etc/passwd "$dir/$settings_name"; }
make_link_outside() { ln -s "$outside/decoy" "$dir/$settings_name"; }
make_fifo() { mkfifo "$dir/$settings_name"; }
make_unreadable() {
  record "Unreadable" >"$dir/$settings_name"
  chmod 000 "$dir/$settings_name"
}
# A second name of a read-only file of the user's outside: a save gives the
# settings name a new file and leaves that one's mode alone.
make_hardlink_outside() {
  record "Hard Linked" >"$outside/shared"
  chmod 444 "$outside/shared"
  ln "$outside/shared" "$dir/$settings_name"
}
# Code page 437, as the calendar writes its headings: ü 81, ß E1, ö 94.
make_cp437() { record $'Gr\x81\xe1e aus K\x94ln' >"$dir/$settings_name"; }
# --config-dir naming a file: no settings file can be under it.
make_dir_is_file() { record "A File" >"$dir"; }

rows=(
  "empty placeholder saved"
  "1 Q -"
  "43 Forty-Three_Bytes -"
  "44_junk junk -"
  "45 Forty-Five_Bytes -"
  "10mb Ten_Megabytes saved"
  "directory placeholder -"
  "link_passwd placeholder -"
  "link_outside placeholder refused"
  "hardlink_outside Hard_Linked saved"
  "fifo placeholder -"
  "unreadable placeholder -"
  "cp437 Grüße_aus_Köln -"
  "dir_is_file placeholder refused"
)


# Reading a file the calendar may not read needs a user whom permissions
# stop; root reads it anyway, so as root that row runs as nobody (the run's
# directories let it through, the logs let it write).
unprivileged() {
  chmod 711 "$QX_TMP"
  cat >"$QX_TMP/unprivileged" <<EOF
#!/bin/bash
for a in "\$@"; do
  case \$a in --sound-log=*) chmod 666 "\${a#--sound-log=}" ;; esac
done
chmod 666 "\$QXCAL_KEY_LOG"
chmod 755 "\$(dirname "\$QXCAL_KEY_LOG")"
exec setpriv --reuid=65534 --regid=65534 --clear-groups --inh-caps=-all --bounding-set=-all "$real_bin" "\$@"
EOF
  chmod +x "$QX_TMP/unprivileged"
  echo "$QX_TMP/unprivileged"
}

# The heading box, row 4: the heading centred as the calendar centres it.
heading_shown() {
  local text=$1 col=$(((82 - ${#1}) / 2)) line i
  for ((i = 0; i < 40; i++)); do
    line=$(qx_screen | sed -n 4p)
    [[ "${line:col-1:${#text}}" == "$text" ]] && return 0
    sleep 0.05
  done
  return 1
}

# The boxes around the heading, the date and the clock, whatever the heading
# holds: no byte of it may act on the terminal or spill out of its box.
frame_whole() {
  [[ "$(qx_text 3 1 80)" == "│  ┌──────────┐    ╒═══════════════════════════════════════╕    ┌──────────┐  │ " &&
    "$(qx_text 5 1 80)" == "│  └──────────┘    ╘═══════════════════════════════════════╛    └──────────┘  │ " &&
    "$(qx_text 4 1 20)" == "│  │ 06-15-93 │    │" && "$(qx_text 4 60 6)" == "│    │" &&
    "$(qx_text 4 76 5)" == "│  │ " && "$(qx_text 1 1 3)" == "┌──" ]]
}

n=0
for row in "${rows[@]}"; do
  read -r name shows save <<<"$row"
  shows=${shows//_/ }
  n=$((n + 1))
  dir=$QX_TMP/cfg$n
  [[ $name == dir_is_file ]] || mkdir -p "$dir"
  "make_$name"
  at=$dir/$settings_name
  [[ $name == dir_is_file ]] && at=$dir
  entry_before=$(entry "$at")
  QX_BIN=$real_bin
  [[ $name == unreadable && $(id -u) == 0 ]] && QX_BIN=$(unprivileged)
  before=$(snapshot)
  qx_start --sound=none --start="1993-06-15 09:00:00" --config-dir="$dir"
  if ! qx_check "$name: the calendar starts" qx_wait_for "June 1993" 3; then
    continue
  fi
  case $shows in
    placeholder) qx_check "$name: the placeholder" heading_shown "$placeholder" ;;
    junk)
      qx_check "$name: a heading of its bytes" bash -c "! grep -qF '$placeholder' <<<\"\$1\"" _ "$(qx_screen)"
      qx_check "$name: the frame whole around it" frame_whole
      ;;
    *) qx_check "$name: the heading '$shows'" heading_shown "$shows" ;;
  esac
  if [[ $save != - ]]; then
    qx_keys C-F5
    qx_wait_for "Title:"
    qx_type "new"
    qx_keys Enter
    qx_check "$name: the save question" qx_wait_for "Save Title Heading? (Y/N):  Y"
    qx_keys Enter
    if [[ $save == saved ]]; then
      qx_check "$name: saved, the new heading shows" heading_shown "New"
      qx_check "$name: the settings file is the new record alone, read-only" \
        test "$(stat -c %s-%a "$dir/$settings_name")-$(head -c 44 "$dir/$settings_name" | od -An -tx1 -v | tr -d ' \n')" \
        == "44-444-$(record "New" | od -An -tx1 -v | tr -d ' \n')"
    else
      qx_check "$name: the notice" qx_wait_for "$failed_notice" 3
      qx_check "$name: the notice goes" qx_wait_gone "$failed_notice" 4
      qx_expect_screen_has "$placeholder"
    fi
  fi
  qx_keys Escape
  qx_check "$name: Esc ends the program" qx_wait_exit
  qx_expect_exit_status 0
  qx_expect_state 0 1
  if [[ $save != saved ]]; then
    entry_after=$(entry "$at")
    qx_check "$name: what is at the name is as it was ($entry_before, now $entry_after)" \
      test "$entry_after" == "$entry_before"
  fi
  if [[ -d $dir ]]; then
    left=$(ls -A "$dir")
    qx_check "$name: nothing else in the settings directory (${left//$'\n'/, })" test "$left" == "$settings_name"
  fi
  qx_check "$name: nothing outside the settings directory changed" test "$(snapshot)" == "$before"
done
QX_BIN=$real_bin

# --- a full disk at a save ---------------------------------------------------
# The calendar runs in a mount namespace of its own, whose settings directory
# is a 16 KiB tmpfs holding the old settings file and a filler that takes
# every free block; so nothing is mounted for the rest of the machine, and
# nothing stays mounted if the test dies. What the disk holds after the
# program has ended is written out before the namespace goes.
disk=$QX_TMP/disk
mkdir -p "$disk"
if ! unshare --mount --propagation private sh -c 'mount -t tmpfs -o size=16k tmpfs "$1"' _ "$disk" 2>/dev/null; then
  echo "full disk: skipped, this machine does not let the test mount a tmpfs" \
    "(the title heading unit tests cover a failing store)"
else
  cat >"$QX_TMP/full-disk-inside" <<'EOF'
#!/bin/bash
mount -t tmpfs -o size=16k tmpfs "$FAULT_DISK" || exit 97
settings="$FAULT_DISK/!CAL\$.\$\$\$"
printf '%-40s\x00\xd4\xef\x47' "Old Heading" >"$settings"
chmod "$FAULT_DISK_MODE" "$settings"
head -c 1048576 /dev/zero >"$FAULT_DISK/filler" 2>/dev/null
"$FAULT_BIN" "$@"
status=$?
{ stat -c %a "$settings"; od -An -tx1 -v "$settings" | tr -d ' \n'; echo; ls -A "$FAULT_DISK"; } \
  >"$FAULT_DISK_REPORT"
exit $status
EOF
  printf '#!/bin/sh\nexec unshare --mount --propagation private "%s" "$@"\n' "$QX_TMP/full-disk-inside" \
    >"$QX_TMP/full-disk"
  chmod +x "$QX_TMP/full-disk-inside" "$QX_TMP/full-disk"
  old_record=$(record "Old Heading" | od -An -tx1 -v | tr -d ' \n')
  # A failed save leaves the mode as it found it: 0444 as the calendar
  # leaves the file, 0644 as its owner may have made it.
  for mode in 444 644; do
    what="full disk, mode $mode"
    report=$QX_TMP/full-disk-$mode
    QX_BIN=$QX_TMP/full-disk
    QX_ENV=(FAULT_DISK="$disk" FAULT_DISK_MODE="$mode" FAULT_DISK_REPORT="$report" FAULT_BIN="$real_bin")
    qx_start --sound=none --start="1993-06-15 09:00:00" --config-dir="$disk"
    QX_BIN=$real_bin QX_ENV=()
    qx_check "$what: the old heading shows" heading_shown "Old Heading"
    qx_keys C-F5
    qx_wait_for "Title:"
    qx_type "new"
    qx_keys Enter
    qx_check "$what: the save question" qx_wait_for "Save Title Heading? (Y/N):  Y"
    qx_keys Enter
    qx_check "$what: the notice" qx_wait_for "$failed_notice" 3
    qx_check "$what: the notice goes" qx_wait_gone "$failed_notice" 4
    qx_check "$what: the old heading is still in force" heading_shown "Old Heading"
    qx_keys Escape
    qx_check "$what: Esc ends the program" qx_wait_exit
    qx_expect_exit_status 0
    mapfile -t after <"$report"
    qx_check "$what: the mode is as it was, not ${after[0]}" test "${after[0]}" == "$mode"
    qx_check "$what: the old record is whole" test "${after[1]}" == "$old_record"
    qx_check "$what: no temporary file left (${after[*]:2})" test "${after[*]:2}" == "$settings_name filler"
  done
fi

qx_done
