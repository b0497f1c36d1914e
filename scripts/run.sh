#!/usr/bin/env bash
# Sets up, builds and starts the application: a window where there is a display, else the headless help.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
dir="${VELMORA_BUILD_DIR:-build}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$dir/velmora" "$@"
fi
echo "No display here. Run the scripted headless mode instead, for example:"
echo "  $dir/velmora --headless --touch on --script tests/fixtures/paint.script"
echo "Each 'shot FILE.png' step writes a screenshot and 'canvas FILE.png' the painting itself."
