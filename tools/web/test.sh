#!/usr/bin/env bash
# The web build's tests: the test programs under node (tests that need a child process or
# offscreen EGL carry the label "native" and are skipped; the count is printed), then the browser
# smoke test in Debian's chromium, which saves its screenshots (web_*.png). Run tools/web/build.sh
# first (tools/web/build.sh web_ci for --ci).
#   tools/web/test.sh [--ci] [SCREENSHOT_DIR]     (default docs/screenshots)
# --ci runs only the programs marked WEB_CI (label web_ci), the ones CI's web stage builds.
set -euo pipefail
cd "$(dirname "$0")/../.."
fail() { echo "web test: $*" >&2; exit 1; }
preset=web
select=()
if [[ ${1:-} == --ci ]]; then
  preset=web-ci
  select=(-L web_ci)
  shift
fi
[[ -f build/web/index.html ]] || fail "no web build in build/web (run tools/web/build.sh)"

count() { ctest --test-dir build/web -N "${select[@]}" "$@" | awk '/^Total Tests:/ {print $3}'; }
echo "web test: $(count) tests, $(count -L native) of them skipped under node (label native:" \
  "child processes, offscreen EGL)" >&2
ctest --preset "$preset" || fail "tests under node failed"
shots=${1:-docs/screenshots}
mkdir -p "$shots"
node tools/web/smoke/smoke.mjs build/web "$shots" || fail "the browser smoke test failed"
