#!/usr/bin/env bash
# Formats every tracked C++ file with the repository's .clang-format; with --check, changes nothing
# and exits 1 naming each file that differs (CI runs it so).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ ${1:-} == --check ]]; then
  bad=0
  for f in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
      echo "format: $f differs from .clang-format (run tools/format.sh)" >&2
      bad=1
    fi
  done
  exit $bad
fi
clang-format -i "${files[@]}"
