#!/usr/bin/env bash
# The web build's tests: the test programs under node (tests that need a child process or
# offscreen EGL carry the label "native" and are skipped; the count is printed), then the browser
# smoke test in Debian's chromium, which saves docs/screenshots/web_*.png. Run tools/web/build.sh
# first.
#   tools/web/test.sh [SCREENSHOT_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
fail() { echo "web test: $*" >&2; exit 1; }
[[ -f build/web/index.html ]] || fail "no web build in build/web (run tools/web/build.sh)"

count() { ctest --test-dir build/web -N "$@" | awk '/^Total Tests:/ {print $3}'; }
skipped=$(count -L native)
echo "web test: $(count) tests, $skipped of them skipped under node (label native:" \
  "child processes, offscreen EGL)" >&2
ctest --preset web || fail "tests under node failed"
node tools/web/smoke/smoke.mjs build/web "${1:-docs/screenshots}" || fail "the browser smoke test failed"
