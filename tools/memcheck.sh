#!/usr/bin/env bash
# Runs a short mission under valgrind's memcheck and fails on any memory error or leak.
#   tools/memcheck.sh              headless ordinary:0 (about a minute with the dev build)
#   tools/memcheck.sh --offscreen  its first 60 frames (up to the pause menu) at 320 x 180 with
#                                  real rendering on Mesa's llvmpipe (about ten minutes; covers
#                                  the renderer and its GL calls)
#   MISSION=elite:3 BUILD=release  another mission, or the release build (faster, coarser stacks)
# The run plays tools/memcheck/mission.txt (accept the objective, shoot, pause) with a fixed seed
# and frame time, in a temporary home, so it repeats exactly and touches none of the user's files;
# the walkable mesh is baked afresh, so the bake is checked too. The full report is written to
# build/memcheck/<mode>.log. Exit code 0 when memcheck found nothing, else non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=headless
mode_args=()
if [[ "${1:-}" == "--offscreen" ]]; then
  mode=offscreen
  mode_args=(--width 320 --height 180 --max-frames 60)
elif [[ $# -gt 0 ]]; then
  echo "usage: tools/memcheck.sh [--offscreen]" >&2
  exit 2
fi
build="${BUILD:-dev}"
mission="${MISSION:-ordinary:0}"

command -v valgrind >/dev/null || { echo "memcheck: valgrind is not installed" >&2; exit 2; }
cmake --preset "$build" >/dev/null
cmake --build --preset "$build" --target tundra

home="$(mktemp -d "${TMPDIR:-/tmp}/tundra-memcheck.XXXXXX")"
trap 'rm -rf "$home"' EXIT
mkdir -p build/memcheck
log="build/memcheck/$mode.log"

status=0
HOME="$home" XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" XDG_CACHE_HOME="$home/cache" \
  valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite,indirect,possible \
  --error-exitcode=1 --num-callers=40 --suppressions=tools/memcheck/mesa.supp \
  --log-file="$log" \
  "build/$build/app/tundra" "--$mode" "${mode_args[@]}" --mission "$mission" --frame-dt 0.0166667 \
  --seed 1 --script tools/memcheck/mission.txt --prefs "$home/memcheck.prefs" || status=$?

grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost" "$log" | sed "s/^==[0-9]*== *//" || true
if [[ $status -ne 0 ]]; then
  echo "memcheck: FAILED (exit code $status); the report is in $log" >&2
  exit "$status"
fi
echo "memcheck: clean ($mode, $mission, build/$build); the report is in $log"
