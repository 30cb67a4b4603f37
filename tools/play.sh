#!/usr/bin/env bash
# Builds the game and starts it: in a window when there is a display, otherwise
# headless playing the autoplay demo. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target voralind
# Without a display (and without arguments) the game plays itself: the autoplay demo.
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  set -- --headless --autoplay 1
fi
exec ./build/app/voralind "$@"
