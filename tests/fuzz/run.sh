#!/usr/bin/env bash
# Runs fuzz targets of the fuzz preset on their seed corpora: tests/fuzz/run.sh [SECONDS] [NAME...]
# (default 30 s each; names "prefs", "content", "script" and "options", all four by default). A
# crash, leak, hang or broken invariant fails, keeping the input under build/fuzz/artifacts/NAME/.
# Inputs that reach new code go to build/fuzz/corpus/NAME, so later runs start from them; the seeds in
# tests/fuzz/corpus stay as they are. Extra libFuzzer flags can be passed in $FUZZ_FLAGS.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-30}
[[ $# -gt 0 ]] && shift
names=("$@")
[[ ${#names[@]} -eq 0 ]] && names=(prefs content script options)

status=0
for name in "${names[@]}"; do
  target=build/fuzz/tests/fuzz/fuzz_$name
  if [[ ! -x $target ]]; then
    echo "fuzz: $target is not built (cmake --preset fuzz && cmake --build --preset fuzz)" >&2
    exit 1
  fi
  work=build/fuzz/corpus/$name
  artifacts=build/fuzz/artifacts/$name
  log=build/fuzz/fuzz_$name.log
  mkdir -p "$work" "$artifacts"
  dict=()
  [[ -f tests/fuzz/$name.dict ]] && dict=("-dict=tests/fuzz/$name.dict")
  # -close_fd_mask=2 silences the game's log; the targets and the sanitizers still report.
  # shellcheck disable=SC2086
  if "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=25 -close_fd_mask=2 \
      -print_final_stats=1 "${dict[@]}" -artifact_prefix="$artifacts/" ${FUZZ_FLAGS:-} \
      "$work" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    echo "fuzz: $name: $(grep -a -m1 '^Done' "$log" || echo 'finished'), no fault" >&2
  else
    cat "$log" >&2
    echo "fuzz: $name FAILED; the input is kept in $artifacts (log: $log)" >&2
    status=1
  fi
done
exit $status
