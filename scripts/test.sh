#!/usr/bin/env bash
# Builds everything and runs every test: the unit tests offscreen, the
# end-to-end scenarios (label e2e) each on a virtual X server of its own.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVORO_BUILD_DIR:-$here/build}"

# The end-to-end scenarios: X server, window manager, real key and mouse
# events, screenshots, the accessibility bus and its Python bindings; clang
# and its sanitizer run-time for the sanitizer build.
e2e=(xvfb xauth openbox xdotool x11-apps dbus-x11 at-spi2-core python3-pyatspi)
san=(clang libclang-rt-14-dev)
"$here/scripts/setup.sh" "${e2e[@]}" "${san[@]}"

jobs="$(nproc 2>/dev/null || echo 2)"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"

# The sanitizer build (build-san/): the libraries compiled with
# AddressSanitizer and UndefinedBehaviorSanitizer by clang, the store,
# file-format, text-analysis and exercise-rule tests, then every fuzz target
# for a few seconds; any report fails the run. TAVORO_SANS_SANITIZER=1
# skips it, for a quick local run only.
if [ "${TAVORO_SANS_SANITIZER:-0}" != 1 ]; then
  san="${TAVORO_BUILD_SAN_DIR:-$here/build-san}"
  cmake -S "$here" -B "$san" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DTAVORO_SANITIZE=ON -DTAVORO_FUZZ=ON
  cmake --build "$san" -j "$jobs" --target verifications_sanitizer
  cd "$san"
  ctest --output-on-failure -j "$jobs" -L sanitizer
fi
