#!/usr/bin/env bash
# The web build from a clean machine: installs emscripten and the rest from Debian
# (tools/web/setup.sh), builds the libraries for wasm from Debian's source packages into a cached
# prefix (tools/web/deps.sh), then the game into build/web/: index.html with index.js, index.wasm
# and index.data (the page), app/tundra.js (the game under node) and the test programs.
#   tools/web/build.sh [TARGET...]     (default: everything the web preset builds)
# docs/web.md tells how to serve the page, and what the build needs of emscripten.
set -euo pipefail
cd "$(dirname "$0")/../.."
fail() { echo "web build: $*" >&2; exit 1; }

tools/web/setup.sh || fail "installing emscripten, chromium and the other packages failed"
tools/web/deps.sh || exit 1  # it says which library failed
# emscripten's JavaScript tools look for Debian's node modules (acorn) there.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >build/web-configure.log 2>&1 ||
  fail "configuring the web preset failed (see build/web-configure.log)"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build --preset web "${targets[@]}" || fail "building the game for wasm failed"
echo "web build: the page is in build/web/index.html" >&2
