#!/usr/bin/env bash
# Installs what the web build and its tests need, from Debian: the desktop set (tools/setup.sh:
# cmake, ninja, the header-only libraries), emscripten, dpkg-dev (apt-get source unpacks with
# it) and chromium for the browser smoke test; then the smoke test's node packages, pinned by
# tools/web/smoke/package-lock.json. Idempotent.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=tools/lib/root_or_sudo.sh
. tools/lib/root_or_sudo.sh
tools/setup.sh
packages=(emscripten dpkg-dev chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  root_or_sudo "web setup" "${missing[@]}"
  echo "web setup: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q >/dev/null
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi
if [[ ! -d tools/web/smoke/node_modules/playwright-core ]]; then
  (cd tools/web/smoke && npm ci --no-audit --no-fund >/dev/null)
fi
