#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tundra need; with --fuzz also
# clang and its sanitizer and libFuzzer runtimes, for the fuzz preset (docs/fuzzing.md).
# Idempotent: packages already present are left alone, and nothing runs when all are there.
set -euo pipefail
# shellcheck source=tools/lib/root_or_sudo.sh
. "$(dirname "$0")/lib/root_or_sudo.sh"

packages=(
  cmake ninja-build g++ pkg-config clang-format
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev librecast-dev libopenal-dev
  nlohmann-json3-dev libglm-dev libstb-dev zlib1g-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)

for arg in "$@"; do
  case $arg in
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    *) echo "setup: unknown option $arg (known: --fuzz)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

root_or_sudo setup "${missing[@]}"
echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
