#!/usr/bin/env bash
# Installs what is missing (as root, with apt-get; otherwise it names the
# missing packages and stops), then configures and builds into build/,
# which holds the assembled program folder build/program/.
#
#   setup.sh [--target NAME]... [PACKAGE]...
#
# Each --target builds only that target (and what it needs) instead of
# everything; the packages are installed beside the ones every build needs.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVORO_BUILD_DIR:-$here/build}"

targets=()
while [ $# -gt 0 ] && [ "$1" = --target ]; do
  if [ $# -lt 2 ]; then
    echo "setup.sh: --target needs the name of a target" >&2
    exit 2
  fi
  targets+=("$2")
  shift 2
done

packages=(g++ make cmake qt6-base-dev qt6-base-dev-tools libgl-dev libssl-dev
          lld fonts-liberation2 fonts-comic-neue)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root (sudo apt-get install ${missing[*]}) and run this command again." >&2
    exit 1
  fi
fi

jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$build" -j "$jobs" --target "${targets[@]}"
else
  cmake --build "$build" -j "$jobs"
fi
