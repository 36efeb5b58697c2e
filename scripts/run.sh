#!/usr/bin/env bash
# Builds the two programs and their folder (not the tests, the benchmark
# nor the fuzzers) and starts Tavoro32 from the assembled program folder;
# without a display it runs under a virtual X server.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVORO_BUILD_DIR:-$here/build}"

extra=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  extra=(xvfb xauth)
fi
"$here/scripts/setup.sh" --target programme "${extra[@]}"

if [ ${#extra[@]} -gt 0 ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/program/Tavoro32" "$@"
fi
exec "$build/program/Tavoro32" "$@"
