#!/usr/bin/env bash
# The Debian packages as scripts/package makes them from debian/: built twice,
# from copies in two folders of different paths, they are byte for byte the
# same (the members that differ are named if not, with diffoscope's report
# where it is installed); their control fields and files are those below;
# lintian passes the whole upload at its pedantic level with nothing left
# but overrides that give their reason; the program was built with the
# project's own optimisation and hardening under debhelper's build type, is
# stripped and bound at start, needs the system's libtinfo, and passes the
# installed package's own smoke test; its manual page reads and its desktop
# entry is valid. cmake --install of BUILD-DIRECTORY strips the program too.
#   bash tests/package/package_test.sh BUILD-DIRECTORY VERSION
set -euo pipefail
build=$1
version=$2
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Both without the tests: they ran before this, and a build that runs them
# would take as long again.
one=$work/one
two=$work/the-second-build/in/a/deeper/folder
for folder in "$one" "$two"; do
  "$source/scripts/package" "$folder" >"$work/package.log" 2>&1 || {
    tail -40 "$work/package.log" >&2
    echo "FAIL: scripts/package $folder" >&2
    exit 1
  }
done
arch=$(dpkg --print-architecture)
deb=$one/qxcal_${version}_${arch}.deb
[[ -f $deb ]] || { echo "FAIL: no $deb" >&2; ls "$one" >&2; exit 1; }

# Byte for byte: each package, and the source package as well.
made=$(cd "$one" && ls qxcal*_"$version"*.deb qxcal_"$version".dsc qxcal_"$version".tar.*)
for name in $made; do
  cmp -s "$one/$name" "$two/$name" && continue
  fail "$name differs between the builds in $one and $two"
  if [[ $name == *.deb ]]; then
    for part in ctrl fsys; do
      for side in one two; do
        mkdir -p "$work/$side-$part"
        dpkg-deb "--$part-tarfile" "${!side}/$name" >"$work/$side-$part.tar"
        tar -xf "$work/$side-$part.tar" -C "$work/$side-$part"
      done
      diff <(tar -tvf "$work/one-$part.tar") <(tar -tvf "$work/two-$part.tar") >&2 || true
      diff -rq --no-dereference "$work/one-$part" "$work/two-$part" >&2 || true
      rm -rf "$work"/*-"$part" "$work"/*-"$part".tar
    done
  fi
  if command -v diffoscope >/dev/null; then
    diffoscope --text - "$one/$name" "$two/$name" | head -200 >&2 || true
  fi
done

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == qxcal ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture is '$(field Architecture)'"
[[ $(field Section) == utils ]] || fail "Section is '$(field Section)'"
[[ $(field Maintainer) =~ ^.+\ \<.+@.+\>$ ]] || fail "Maintainer is '$(field Maintainer)'"
[[ -n $(field Description) ]] || fail "no Description"
depends=$(field Depends)
# The C++ runtime is inside the program; the C library and the terminfo
# reader are linked, so dpkg-shlibdeps names them. ALSA is opened only when
# a tone is due, and without it the program is silent: a recommendation.
# The terminfo database is ncurses-base's, which every Debian system has.
for lib in libc6 libtinfo6; do
  [[ ", $depends," == *", $lib"[\ ,]* ]] || fail "Depends ($depends) does not name $lib"
done
for lib in libasound2 libstdc++; do
  [[ ", $depends," != *", $lib"* ]] || fail "Depends ($depends) names $lib"
done
[[ $(field Recommends) == libasound2 ]] || fail "Recommends is '$(field Recommends)', not libasound2"

# Documentation over 4 kB is compressed, as Debian's policy asks.
changelog=CHANGELOG.md
if (($(stat -c %s "$source/CHANGELOG.md") > 4096)); then changelog=CHANGELOG.md.gz; fi
# The README's pictures, each of docs/.
pictures=$(cd "$source/docs" && LC_ALL=C ls -1 -- *.png | sed 's|^|./usr/share/doc/qxcal/docs/|')
expected="./
./usr/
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
./usr/share/doc/qxcal/$changelog
./usr/share/doc/qxcal/README.md.gz
./usr/share/doc/qxcal/changelog.gz
./usr/share/doc/qxcal/copyright
./usr/share/doc/qxcal/docs/
$pictures
./usr/share/icons/
./usr/share/icons/hicolor/
./usr/share/icons/hicolor/256x256/
./usr/share/icons/hicolor/256x256/apps/
./usr/share/icons/hicolor/256x256/apps/qxcal.png
./usr/share/man/
./usr/share/man/man1/
./usr/share/man/man1/qxcal.1.gz"
actual=$(dpkg-deb -c "$deb" | awk '{print $6}' | LC_ALL=C sort)
if [[ $actual != "$expected" ]]; then
  fail "the files differ from those expected:"
  diff <(echo "$expected") <(echo "$actual") >&2 || true
fi
dpkg-deb -c "$deb" | awk '$2 != "root/root" {print "FAIL: not owned by root: " $6; exit 1}' >&2 ||
  failures=$((failures + 1))

# Every tag lintian prints counts, information and pedantic ones too; a tag
# the package keeps stands in an override (printed as O:) under a comment
# that gives its reason.
if command -v lintian >/dev/null; then
  changes=$one/qxcal_${version}_${arch}.changes
  lintian --pedantic --display-info --show-overrides --fail-on none "$changes" >"$work/lintian.log" 2>&1 ||
    fail "lintian could not check $changes"
  if grep -E '^[EWIPX]: ' "$work/lintian.log" >&2; then fail "lintian --pedantic has the tags above"; fi
else
  fail "lintian is not installed (scripts/setup test installs it)"
fi
while IFS= read -r -d '' overrides; do
  awk -v file="${overrides#"$source"/}" '
    /^[^#[:space:]]/ && previous !~ /^#/ { print "FAIL: " file ":" NR " overrides a tag without a reason above it"; bad = 1 }
    { previous = $0 }
    END { exit bad }' "$overrides" >&2 || failures=$((failures + 1))
done < <(find "$source/debian" -name '*lintian-overrides' -print0)

# debhelper configures with CMAKE_BUILD_TYPE=None and dpkg-buildflags' -O2:
# the project's -Os comes after it (-O2 for the painter and its writer, which
# it builds for speed), and its hardening is there as well, with the build's
# folder mapped away.
tree=$one/qxcal-$version
python3 - "$tree" "$(uname -m)" <<'PYTHON' >&2 || fail "the package's program was not built with the project's flags"
import json, shlex, sys
tree, machine = sys.argv[1], sys.argv[2]
wanted = ["-D_FORTIFY_SOURCE=2", "-fstack-protector-strong", "-fstack-clash-protection",
          f"-ffile-prefix-map={tree}=."]
if machine in ("x86_64", "i686", "i386"):
    wanted.append("-fcf-protection")
for_speed = ("/src/platform/tty/screen_painter.cc", "/src/platform/tty/screen_writer.cc")
bad = []
for entry in json.load(open(f"{tree}/build-deb/compile_commands.json")):
    if "/src/" not in entry["file"]:
        continue
    words = shlex.split(entry["command"])
    optimised = [w for w in words if w.startswith("-O")]
    missing = [w for w in wanted if w not in words]
    level = "-O2" if entry["file"].endswith(for_speed) else "-Os"
    if not optimised or optimised[-1] != level or missing:
        bad.append(f"{entry['file']}: optimised {optimised}, missing {missing}")
print("\n".join(bad[:3] + ([f"and {len(bad) - 3} more"] if len(bad) > 3 else [])))
sys.exit(1 if bad else 0)
PYTHON

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/qxcal
"$program" --version | grep -qx "qxcal $version" || fail "qxcal --version"
# The system's terminfo reader, so that its security fixes reach the
# program; a position-independent program with its relocations read-only
# and bound at start; no symbols left.
elf_checks() {
  local file=$1 dynamic sections
  dynamic=$(readelf -d "$file")
  sections=$(readelf -S "$file")
  grep -q 'NEEDED.*\[libtinfo\.so\.6\]' <<<"$dynamic" || fail "$file does not need libtinfo.so.6"
  grep -q 'FLAGS.*BIND_NOW\|FLAGS_1.*NOW' <<<"$dynamic" || fail "$file is not bound now"
  grep -q 'FLAGS_1.*PIE' <<<"$dynamic" || fail "$file is not position-independent"
  readelf -lW "$file" | grep -q GNU_RELRO || fail "$file has no read-only relocations"
  ! grep -qE ' \.symtab | \.comment ' <<<"$sections" || fail "$file is not stripped"
}
elf_checks "$program"
QXCAL=$program python3 "$source/debian/tests/smoke" >&2 || fail "the smoke test on $program"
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
zcat "$work/root/usr/share/man/man1/qxcal.1.gz" | grep -q '^\.SH NAME' || fail "the manual page"
cmp -s <(zcat "$work/root/usr/share/man/man1/qxcal.1.gz") "$source/docs/qxcal.1" ||
  fail "the manual page in the package is not docs/qxcal.1"

# Installing by hand gives the same stripped program.
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  fail "cmake --install"
}
elf_checks "$work/prefix/bin/qxcal"

if ((failures)); then
  echo "package: $failures failures" >&2
  exit 1
fi
echo "package: $(wc -w <<<"$made") files the same from two folders, $(basename "$deb") among them" \
  "with $(echo "$actual" | grep -vc '/$') files"
