#!/usr/bin/env bash
# Window screenshots of the start screen and the workshop under Xvfb, for looking at what the stages show.
# Writes into the folder given (default /tmp/voralind-shots).
set -euo pipefail
cd "$(dirname "$0")/../.."
out="${1:-/tmp/voralind-shots}"
mkdir -p "$out"
run() { xvfb-run -a -s "-screen 0 1280x1024x24" build/app/voralind --fixed-dt 0.0166667 --seed 1 "$@"; }
# The start screen of a new player (a save folder of its own, so the first design shows).
fresh="$(mktemp -d)"
run --frames 30 --save-dir "$fresh" --screenshot "$out/start-screen.png"
rm -rf "$fresh"
run --scene 1 --frames 300 --script tools/scripts/molding-half.touches --screenshot "$out/molding-half.png"
run --scene 1 --design Plate_01 --frames 660 --script tools/scripts/mold-and-shape.touches \
    --screenshot "$out/rim-finished.png"
