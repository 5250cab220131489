#!/usr/bin/env bash
# Installs what cross-building Tundra for 64-bit ARM and running its tests under qemu need: the
# cross compiler, the arm64 builds of the libraries the game links, and qemu's user-mode emulator.
# Adds arm64 as a second dpkg architecture (multiarch) when it is not one yet. Idempotent: packages
# already present are left alone, and nothing runs when all are there.
set -euo pipefail
# shellcheck source=tools/lib/root_or_sudo.sh
. "$(dirname "$0")/../lib/root_or_sudo.sh"

# Built for the host: the compiler, the emulator, and the build tools tools/setup.sh brings.
host_packages=(crossbuild-essential-arm64 qemu-user cmake ninja-build pkg-config)
# Built for arm64: what the game and its tests link, and Mesa's software renderer for --offscreen.
# The header-only libraries (glm, nlohmann-json) are architecture-independent and come native.
arm64_packages=(
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev librecast-dev libopenal-dev libstb-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
all_packages=(nlohmann-json3-dev libglm-dev)

[[ $# -eq 0 ]] || { echo "setup: takes no options (got $*)" >&2; exit 2; }

packages=("${host_packages[@]}" "${all_packages[@]}")
for p in "${arm64_packages[@]}"; do packages+=("$p:arm64"); done

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
[[ ${#missing[@]} -eq 0 ]] && exit 0

root_or_sudo setup "${missing[@]}"
echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo[@]}" dpkg --add-architecture arm64
fi
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
