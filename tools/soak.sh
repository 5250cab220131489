#!/usr/bin/env bash
# The soak: the bot plays both tracks from an empty store RUNS times in a row (default 10) in the
# asan preset's build (address and undefined-behaviour sanitizers, leak check at exit). Any
# sanitizer report, leak or mission the bot fails ends the soak with a non-zero exit code.
#   tools/soak.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-10}"
tools/setup.sh --fuzz  # the asan preset builds with clang
cmake --preset asan >/dev/null
cmake --build --preset asan --target tundra
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
for run in $(seq 1 "$runs"); do
  start=$(date +%s)
  if ! build/asan/app/tundra --headless --autoplay --seed "$run" --prefs "$work/prefs$run.json" \
      >"$work/out$run.txt" 2>"$work/err$run.txt"; then
    echo "soak run $run of $runs failed:" >&2
    tail -n 40 "$work/out$run.txt" "$work/err$run.txt" >&2
    exit 1
  fi
  echo "soak run $run of $runs: $(tail -n 1 "$work/out$run.txt") ($(( $(date +%s) - start )) s)"
done
echo "soak: $runs runs of both tracks, no sanitizer report, no leak"
