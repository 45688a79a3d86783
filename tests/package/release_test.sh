#!/usr/bin/env bash
# scripts/release on a repository made of the tracked files: it refuses a
# tag signed by the placeholder maintainer and a tag that names another
# version, --maintainer signs debian/control and debian/changelog alike,
# and the source archive of a tag holds exactly the tag's files under
# qxcal-VERSION/, is the same bytes each time, is summed in SHA256SUMS, and
# configures with CMake without git. (The whole release, with its CMake
# build and its packages, is what scripts/package's test builds already.)
#   bash tests/package/release_test.sh VERSION
set -euo pipefail
version=$1
source=$(cd "$(dirname "$0")/../.." && pwd)
# A release is made from a tag: an unpacked archive has no history to test.
git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1 || {
  echo "release: $source is not a git working tree; skipped"
  exit 77
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
repo=$work/repo
mkdir -p "$repo"
(cd "$source" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [[ -e $file || -L $file ]] && printf '%s\0' "$file"; done |
  tar --null --no-recursion -T - -cf -) | tar -xf - -C "$repo"
cd "$repo"
export GIT_AUTHOR_NAME=tester GIT_AUTHOR_EMAIL=tester@example.net GIT_COMMITTER_NAME=tester \
  GIT_COMMITTER_EMAIL=tester@example.net GIT_AUTHOR_DATE=@1798200000 GIT_COMMITTER_DATE=@1798200000
git init -q && git add -A && git commit -qm "the release" && git tag "v$version"

# Refusals: each with status 1 and one line that says why, and no archive.
refused() {
  local what=$1 pattern=$2 status=0
  shift 2
  scripts/release "$@" >"$work/out" 2>&1 || status=$?
  ((status == 1)) || fail "$what: status $status, not 1"
  grep -q "$pattern" "$work/out" || { fail "$what: no '$pattern' in:"; cat "$work/out" >&2; }
  [[ ! -e $work/refused ]] || fail "$what: made $work/refused"
}
refused "the placeholder maintainer" "placeholder qxcal@example.org" "v$version" "$work/refused"
git tag v0.0.1
refused "a tag of another version" "does not name the version" v0.0.1 "$work/refused"
refused "a maintainer without an address" "Name <address>" --maintainer "Ada Releaser"
refused "a maintainer on two lines" "one line" --maintainer $'Ada\nMaintainer: Bo <bo@example.net>'
git diff --quiet || fail "a refused --maintainer changed $(git diff --name-only)"

# A name with what sed's replacement takes for its own is written as given.
odd='Tom & Jerry|Co \1 <tj@example.net>'
scripts/release --maintainer "$odd" >/dev/null
[[ $(sed -n 's/^Maintainer: //p' debian/control) == "$odd" && $(dpkg-parsechangelog -S Maintainer) == "$odd" ]] ||
  fail "--maintainer '$odd': control has $(grep '^Maintainer' debian/control), changelog $(dpkg-parsechangelog -S Maintainer)"
git checkout -q debian

scripts/release --maintainer "Ada Releaser <ada@example.net>" >/dev/null
grep -qx 'Maintainer: Ada Releaser <ada@example.net>' debian/control || fail "--maintainer: debian/control"
[[ $(dpkg-parsechangelog -S Maintainer) == "Ada Releaser <ada@example.net>" ]] ||
  fail "--maintainer: debian/changelog is signed by $(dpkg-parsechangelog -S Maintainer)"
[[ $(dpkg-parsechangelog -S Version) == "$version" && $(git diff --numstat | wc -l) == 2 ]] ||
  fail "--maintainer changed more than the two signatures: $(git diff --stat)"
git commit -qam "signed" && git tag -f "v$version" >/dev/null

for out in one two; do
  scripts/release --archive "v$version" "$work/$out" 2>"$work/out" ||
    { cat "$work/out" >&2; fail "scripts/release --archive v$version"; }
done
archive=qxcal-$version.tar.gz
cmp -s "$work/one/$archive" "$work/two/$archive" || fail "two archives of one tag differ"
(cd "$work/one" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not sum $archive"
diff <(git ls-files | sed "s|^|qxcal-$version/|" | sort) \
  <(tar -tzf "$work/one/$archive" | grep -v '/$' | sort) >&2 ||
  fail "$archive does not hold exactly the tag's files"
tar -xzf "$work/one/$archive" -C "$work"
cmake -S "$work/qxcal-$version" -B "$work/cmake-build" -DBUILD_TESTING=OFF >"$work/cmake.log" 2>&1 ||
  { tail -20 "$work/cmake.log" >&2; fail "the unpacked $archive does not configure with CMake"; }

if ((failures)); then
  echo "release: $failures failures" >&2
  exit 1
fi
echo "release: refusals, the maintainer and $archive as expected"
