#!/usr/bin/env bash
# Cross-builds the game and its tests for 64-bit ARM into build/arm64 and runs every test under
# qemu (the test programs, and the game they start, as the build's cross-compiling emulator).
# Arguments go to ctest: tools/arm64/test.sh -R Primitive
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/arm64/setup.sh
cmake --preset arm64 >/dev/null
cmake --build --preset arm64
ctest --preset arm64 "$@"
