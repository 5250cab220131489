#!/usr/bin/env bash
# Runs the fuzz targets on their seed corpora: tests/fuzz/run.sh [--build DIR] [SECONDS] [NAME...]
# (default 30 s each; names "prefs", "content", "script" and "options", all four by default). DIR is
# the build folder that holds the targets: build/fuzz (the fuzz preset) by default, build/asan for
# the asan preset, which builds them too. A crash, leak, hang or broken invariant fails, keeping the
# input under DIR/artifacts/NAME/. Inputs that reach new code go to DIR/corpus/NAME, so later runs
# start from them; the seeds in tests/fuzz/corpus stay as they are. Extra libFuzzer flags can be
# passed in $FUZZ_FLAGS.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build/fuzz
if [[ ${1:-} == --build ]]; then
  [[ $# -ge 2 ]] || { echo "fuzz: --build needs a folder" >&2; exit 2; }
  build=${2%/}
  shift 2
fi
seconds=${1:-30}
[[ $# -gt 0 ]] && shift
[[ $seconds =~ ^[0-9]+$ ]] || { echo "fuzz: SECONDS must be a whole number (got $seconds)" >&2; exit 2; }
names=("$@")
[[ ${#names[@]} -eq 0 ]] && names=(prefs content script options)

status=0
for name in "${names[@]}"; do
  target=$build/tests/fuzz/fuzz_$name
  if [[ ! -x $target ]]; then
    echo "fuzz: $target is not built (the fuzz preset builds it, or the asan one: --build build/asan)" >&2
    exit 1
  fi
  work=$build/corpus/$name
  artifacts=$build/artifacts/$name
  log=$build/fuzz_$name.log
  mkdir -p "$work" "$artifacts"
  dict=()
  [[ -f tests/fuzz/$name.dict ]] && dict=("-dict=tests/fuzz/$name.dict")
  # -close_fd_mask=2 silences the game's log; the targets and the sanitizers still report.
  # shellcheck disable=SC2086
  if "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=25 -close_fd_mask=2 \
      -print_final_stats=1 "${dict[@]}" -artifact_prefix="$artifacts/" ${FUZZ_FLAGS:-} \
      "$work" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    # libFuzzer's last status line holds the coverage reached: edges (cov) and features (ft).
    reached=$(grep -a -m1 $'\tDONE ' "$log" | grep -o 'cov: [0-9]* ft: [0-9]*' || true)
    echo "fuzz: $name: $(grep -a -m1 '^Done' "$log" || echo 'finished')${reached:+, $reached}, no fault" >&2
  else
    cat "$log" >&2
    echo "fuzz: $name FAILED; the input is kept in $artifacts (log: $log)" >&2
    status=1
  fi
done
exit $status
