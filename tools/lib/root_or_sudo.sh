# shellcheck shell=bash
# Sourced by the set-up scripts before they install packages.
# root_or_sudo WHO MISSING...: sets the array `sudo` to what runs a command as root ("" when this
# shell is root, sudo otherwise), or stops with one line, WHO's, naming the MISSING packages when
# there is neither.
# shellcheck disable=SC2034  # `sudo` is the caller's
root_or_sudo() {
  local who=$1
  shift
  if [[ $(id -u) -eq 0 ]]; then
    sudo=()
  elif command -v sudo >/dev/null; then
    sudo=(sudo)
  else
    echo "$who: missing packages ($*) and neither root nor sudo to install them" >&2
    exit 1
  fi
}
