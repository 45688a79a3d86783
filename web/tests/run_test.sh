#!/usr/bin/env bash
# Runs one of the page's test files with Node's test runner, against the
# folder scripts/web built; skipped (77) when it has not been built.
#   run_test.sh FILE
set -euo pipefail
web=$(cd "$(dirname "$0")/.." && pwd)
site=${QXCAL_WEB_SITE:-$web/../build-web/site}
if [[ ! -f $site/qxcal.wasm || ! -d $web/node_modules/playwright-core ]] || ! command -v node >/dev/null; then
  echo "run_test.sh: the page is not built; scripts/web builds it (skipped)" >&2
  exit 77
fi
exec node --test "$1"
