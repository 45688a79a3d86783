#!/usr/bin/env bash
# The bash completion offers exactly the options --help lists and, for each
# option that takes one of a few words, exactly the words --help names, in
# every form bash hands it (--opt=, --opt= split at the =, --opt VALUE).
source "$(dirname "$0")/harness.sh" "$1"
source "$QX_HERE/../../data/qxcal.bash-completion"

# Outside a real completion bash refuses compopt; record what the completion
# asks of it instead. Without "-o filenames" bash leaves a blank in a name
# unescaped and ends a directory with a space instead of a slash.
compopt() { QX_COMPOPT+=" $*"; }

# The replies for a command line; the last word is the one completed.
complete_words() {
  local line=$1
  # bash breaks words at = as COMP_WORDBREAKS has it by default.
  read -r -a COMP_WORDS <<<"${line//=/ = }"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  [[ $line == *"=" ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  QX_COMPOPT=""
  _qxcal qxcal "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort
}

# What the completion of a command line asked of compopt.
complete_options() {
  complete_words "$1" >/dev/null
  echo "$QX_COMPOPT"
}

help=$("$QX_BIN" --help)
# Every option of --help, long and short, as the completion offers it.
want_options=$(grep -oE '^ +(-[a-zA-Z], )?--[a-z-]+=?' <<<"$help" |
  sed -E 's/^ +//; s/, /\n/' | sort)
qx_check "-- and - offer the options of --help" \
  test "$(complete_words "qxcal -")" == "$want_options"
qx_check "--pal completes to --palette=" test "$(complete_words "qxcal --pal")" == "--palette="

# The words each option takes, from --help (--sound=auto|alsa|pcspkr|none).
while read -r option words; do
  want=$(tr '|' '\n' <<<"$words" | sort)
  qx_check "$option= offers $words" test "$(complete_words "qxcal $option=")" == "$want"
  qx_check "$option VALUE offers $words" test "$(complete_words "qxcal -a $option ")" == "$want"
  first=$(head -1 <<<"$want")
  qx_check "$option=${first:0:2} offers $first" \
    test "$(complete_words "qxcal $option=${first:0:2}")" == "$(grep "^${first:0:2}" <<<"$want")"
done < <(grep -oE -- '--[a-z-]+=[a-z]+(\|[a-z]+)+' <<<"$help" | tr '=' ' ')
qx_check "--help names the words of four options" \
  test "$(grep -cE -- '--[a-z-]+=[a-z]+(\|[a-z]+)+' <<<"$help")" -eq 4

# A directory for -c, files for --sound-log, nothing for a moment.
mkdir -p "$QX_TMP/dir.d/inner.d" && touch "$QX_TMP/file.f" "$QX_TMP/my log.txt"
cd "$QX_TMP" || exit 1
qx_check "-c offers directories only" test "$(complete_words "qxcal -c d")" == "dir.d"
qx_check "--sound-log= offers files" test "$(complete_words "qxcal --sound-log=fi")" == "file.f"
# bash quotes a blank and ends a directory with / only when told the replies
# are file names: "my log.txt" must not reach the line as two words.
while IFS='|' read -r line want; do
  qx_check "$line offers '$want'" test "$(complete_words "$line")" == "$want"
  qx_check "$line has bash treat it as a file name" \
    grep -q -- "-o filenames" <<<"$(complete_options "$line")"
done <<'EOF'
qxcal --sound-log=my|my log.txt
qxcal --sound-log dir.d/|dir.d/inner.d
qxcal -c dir.d/in|dir.d/inner.d
qxcal --config-dir=di|dir.d
EOF
qx_check "--start offers nothing" test -z "$(complete_words "qxcal --start ")"

qx_done
