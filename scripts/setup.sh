#!/usr/bin/env bash
# Installs what is missing (as root, with apt-get; otherwise it names the
# missing packages and stops), then configures and builds into build/,
# which holds the assembled program folder build/program/.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVORO_BUILD_DIR:-$here/build}"

packages=(g++ make cmake qt6-base-dev qt6-base-dev-tools libgl-dev libssl-dev
          lld fonts-liberation2 fonts-comic-neue
          clang libclang-rt-14-dev)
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
cmake --build "$build" -j "$jobs"
