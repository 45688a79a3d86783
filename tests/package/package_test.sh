#!/usr/bin/env bash
# The Debian package: CPack makes it from the build directory given as $1,
# with the control fields and exactly the files below; the program in it
# runs and its manual page reads.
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
# The C++ runtime and the terminfo reader are inside the program; the C
# library is linked, and ALSA opened when the first sound is due. The
# terminfo database is ncurses-base's, which every Debian system has.
for lib in libasound2 libc6; do
  [[ ", $depends," == *", $lib"[\ ,]* ]] || fail "Depends ($depends) does not name $lib"
done

expected="./usr/
./usr/bin/
./usr/bin/qxcal
./usr/share/
./usr/share/doc/
./usr/share/doc/qxcal/
./usr/share/doc/qxcal/CHANGELOG.md
./usr/share/doc/qxcal/LICENSE
./usr/share/doc/qxcal/README.md
./usr/share/doc/qxcal/copyright
./usr/share/doc/qxcal/docs/
./usr/share/doc/qxcal/docs/help-screen.png
./usr/share/doc/qxcal/docs/main-screen.png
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

dpkg-deb -x "$deb" "$work/root"
"$work/root/usr/bin/qxcal" --version | grep -qx "qxcal $version" || fail "qxcal --version"
zcat "$work/root/usr/share/man/man1/qxcal.1.gz" | grep -q '^\.SH NAME' || fail "the manual page"
cmp -s <(zcat "$work/root/usr/share/man/man1/qxcal.1.gz") "$(dirname "$0")/../../docs/qxcal.1" ||
  fail "the manual page in the package is not docs/qxcal.1"

if ((failures)); then
  echo "package: $failures failures" >&2
  exit 1
fi
echo "package: $(basename "$deb") with $(echo "$actual" | grep -vc '/$') files"
