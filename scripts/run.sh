#!/usr/bin/env bash
# Sets up, builds and starts the game. Without a display it runs the game headless and says
# how to get a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh release >/dev/null
skein=build/release/app/skein
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$skein" play --help >/dev/null 2>&1; then
  exec "$skein" play "$@"
fi
echo "No display here: running the build list headless for 5 seconds (skein sim)."
"$skein" sim --seconds 5 --data-dir build/run-data "$@"
echo "For a window, run this on a desktop, or under a virtual display: xvfb-run -a $skein play"
