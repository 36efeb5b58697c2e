#!/usr/bin/env bash
# Builds everything and runs every test (offscreen: no display needed).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVORO_BUILD_DIR:-$here/build}"

"$here/scripts/setup.sh"

jobs="$(nproc 2>/dev/null || echo 2)"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"
