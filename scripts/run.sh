#!/usr/bin/env bash
# Builds Tavoro32 and starts it from the assembled program folder; without
# a display it runs under a virtual X server.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVORO_BUILD_DIR:-$here/build}"

extra=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  extra=(xvfb xauth)
fi
"$here/scripts/setup.sh" "${extra[@]}"

if [ ${#extra[@]} -gt 0 ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/program/Tavoro32" "$@"
fi
exec "$build/program/Tavoro32" "$@"
