#!/usr/bin/env bash
# Builds the game and starts it: in a window when there is a display, otherwise
# headless (the autoplay demo). Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target voralind
exec ./build/app/voralind "$@"
