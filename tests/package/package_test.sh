#!/usr/bin/env bash
# The Debian package: CPack makes it from the build directory given as $1,
# with the control fields and exactly the files below; lintian passes it at
# its pedantic level, the program in it runs, needs the system's libtinfo
# and is stripped and bound at start, its manual page reads, and its desktop
# entry is valid. cmake --install strips the program too.
#   bash tests/package/package_test.sh BUILD-DIRECTORY VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack could not make the package" >&2
  exit 1
}
arch=$(dpkg --print-architecture)
deb=$work/qxcal_${version}_${arch}.deb
[[ -f $deb ]] || { echo "FAIL: no $deb" >&2; ls "$work" >&2; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == qxcal ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture is '$(field Architecture)'"
[[ $(field Section) == utils ]] || fail "Section is '$(field Section)'"
[[ $(field Maintainer) =~ ^.+\ \<.+@.+\>$ ]] || fail "Maintainer is '$(field Maintainer)'"
[[ -n $(field Description) ]] || fail "no Description"
depends=$(field Depends)
# The C++ runtime is inside the program; the C library and the terminfo
# reader are linked, and ALSA opened when the first sound is due. The
# terminfo database is ncurses-base's, which every Debian system has.
for lib in libasound2 libc6 libtinfo6; do
  [[ ", $depends," == *", $lib"[\ ,]* ]] || fail "Depends ($depends) does not name $lib"
done
[[ ", $depends," != *", libstdc++"* ]] || fail "Depends ($depends) names the C++ runtime"

expected="./usr/
./usr/bin/
./usr/bin/qxcal
./usr/share/
./usr/share/applications/
./usr/share/applications/qxcal.desktop
./usr/share/bash-completion/
./usr/share/bash-completion/completions/
./usr/share/bash-completion/completions/qxcal
./usr/share/doc/
./usr/share/doc/qxcal/
./usr/share/doc/qxcal/CHANGELOG.md
./usr/share/doc/qxcal/README.md
./usr/share/doc/qxcal/changelog.gz
./usr/share/doc/qxcal/copyright
./usr/share/doc/qxcal/docs/
./usr/share/doc/qxcal/docs/help-screen.png
./usr/share/doc/qxcal/docs/main-screen.png
./usr/share/doc/qxcal/docs/web-page.png
./usr/share/icons/
./usr/share/icons/hicolor/
./usr/share/icons/hicolor/256x256/
./usr/share/icons/hicolor/256x256/apps/
./usr/share/icons/hicolor/256x256/apps/qxcal.png
./usr/share/man/
./usr/share/man/man1/
./usr/share/man/man1/qxcal.1.gz"
actual=$(dpkg-deb -c "$deb" | awk '{print $6}' | sort)
if [[ $actual != "$expected" ]]; then
  fail "the files differ from those expected:"
  diff <(echo "$expected") <(echo "$actual") >&2 || true
fi
dpkg-deb -c "$deb" | awk '$2 != "root/root" {print "FAIL: not owned by root: " $6; exit 1}' >&2 ||
  failures=$((failures + 1))

# Every tag lintian prints counts, information and pedantic ones too; a tag
# the package means to keep would stand in an override with its reason,
# which lintian does not print.
if command -v lintian >/dev/null; then
  lintian --pedantic --display-info --fail-on none "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian could not check the package"
  if grep -E '^[EWIPX]: ' "$work/lintian.log" >&2; then fail "lintian --pedantic has the tags above"; fi
else
  fail "lintian is not installed (scripts/setup test installs it)"
fi

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/qxcal
"$program" --version | grep -qx "qxcal $version" || fail "qxcal --version"
# The system's terminfo reader, so that its security fixes reach the
# program; relocations bound at start; no symbols left.
elf_checks() {
  local file=$1 dynamic sections
  dynamic=$(readelf -d "$file")
  sections=$(readelf -S "$file")
  grep -q 'NEEDED.*\[libtinfo\.so\.6\]' <<<"$dynamic" || fail "$file does not need libtinfo.so.6"
  grep -q 'FLAGS.*BIND_NOW\|FLAGS_1.*NOW' <<<"$dynamic" || fail "$file is not bound now"
  ! grep -qE ' \.symtab | \.comment ' <<<"$sections" || fail "$file is not stripped"
}
elf_checks "$program"
zcat "$work/root/usr/share/doc/qxcal/changelog.gz" | head -1 | grep -q "^qxcal ($version) " ||
  fail "changelog.gz does not start with version $version"
head -1 "$work/root/usr/share/doc/qxcal/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/qxcal.desktop" >&2 ||
    fail "desktop-file-validate refuses the desktop entry"
else
  fail "desktop-file-validate is not installed (scripts/setup test installs it)"
fi
grep -qx 'Terminal=true' "$work/root/usr/share/applications/qxcal.desktop" ||
  fail "the desktop entry does not start the program in a terminal"

# Installing by hand gives the same stripped program.
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  fail "cmake --install"
}
elf_checks "$work/prefix/bin/qxcal"
zcat "$work/root/usr/share/man/man1/qxcal.1.gz" | grep -q '^\.SH NAME' || fail "the manual page"
cmp -s <(zcat "$work/root/usr/share/man/man1/qxcal.1.gz") "$(dirname "$0")/../../docs/qxcal.1" ||
  fail "the manual page in the package is not docs/qxcal.1"

if ((failures)); then
  echo "package: $failures failures" >&2
  exit 1
fi
echo "package: $(basename "$deb") with $(echo "$actual" | grep -vc '/$') files"
