#!/usr/bin/env bash
# Window screenshots of the store and the workshop under Xvfb, for looking at what the screens show.
# Writes into the folder given (default /tmp/voralind-shots).
set -euo pipefail
cd "$(dirname "$0")/../.."
out="${1:-/tmp/voralind-shots}"
mkdir -p "$out"
run() { xvfb-run -a -s "-screen 0 1280x1024x24" build/app/voralind --fixed-dt 0.0166667 --seed 1 "$@"; }
# A save folder of its own whose player has answered the consent dialog already (the
# first start shows it over the store; store-consent.png has it).
fresh_folder() {
  local folder
  folder="$(mktemp -d)"
  echo '{"accepted":true,"agreementVersion":1}' >"$folder/consent.json"
  echo "$folder"
}
# The store of a new player (a save folder of its own, so day 1 shows).
fresh="$(mktemp -d)"
run --frames 30 --save-dir "$fresh" --screenshot "$out/store-consent.png"
rm -rf "$fresh"
fresh="$(fresh_folder)"
run --frames 30 --save-dir "$fresh" --screenshot "$out/store.png"
run --frames 78 --save-dir "$fresh" --script tools/scripts/store-craft.touches --screenshot "$out/store-fade.png"
rm -rf "$fresh"
# An order handed back from the workshop (as the finish stage leaves it): the plate panel
# with its stars in.
fresh="$(fresh_folder)"
echo '{"piece":"Plate_00","stars":3,"money":40,"finished":true}' >"$fresh/orderBooking.json"
run --frames 180 --save-dir "$fresh" --screenshot "$out/plate-complete.png"
rm -rf "$fresh"
# The day's last order handed back: the order panel, then the day panel.
fresh="$(fresh_folder)"
echo '{"dayIndex":0,"dayOrderIndex":1}' >"$fresh/dayInfo.json"
echo '{"piece":"Plate_08","stars":3,"money":25,"finished":true}' >"$fresh/orderBooking.json"
run --frames 300 --save-dir "$fresh" --script tools/scripts/store-day-complete.touches --screenshot "$out/order-complete.png"
rm -rf "$fresh"
fresh="$(fresh_folder)"
echo '{"dayIndex":0,"dayOrderIndex":1}' >"$fresh/dayInfo.json"
echo '{"piece":"Plate_08","stars":3,"money":25,"finished":true}' >"$fresh/orderBooking.json"
run --frames 840 --save-dir "$fresh" --script tools/scripts/store-day-complete.touches --screenshot "$out/day-complete.png"
rm -rf "$fresh"
run --scene 1 --frames 300 --script tools/scripts/molding-half.touches --screenshot "$out/molding-half.png"
run --scene 1 --design Plate_01 --frames 660 --script tools/scripts/mold-and-shape.touches \
    --screenshot "$out/rim-finished.png"
# Every stage with non-default skins worn: candy knife, blue-tiled stove, mint wheel,
# and the coral and honey colour skins on the strip.
skins() {
    local save
    save="$(mktemp -d)"
    printf '%s' '{"boughtStoreItems":[{"name":"Tool_default","type":0},{"name":"Tool_candy","type":0},{"name":"Stove_bluetile","type":1},{"name":"Wheel_mint","type":2},{"name":"Color_coral","type":3},{"name":"Color_honey","type":3}]}' \
        >"$save/boughtItemsInfo.json"
    printf '%s' '{"EquippedSkinInfos":[{"name":"Tool_candy","skinType":0},{"name":"Stove_bluetile","skinType":1},{"name":"Wheel_mint","skinType":2}]}' \
        >"$save/UserSkinInfo.json"
    run --save-dir "$save" "$@"
    rm -rf "$save"
}
skins --scene 1 --frames 90 --screenshot "$out/skins-molding.png"
for stop in cutting-half painted baking; do
    skins --autoplay 1 --autoplay-stop "$stop" --screenshot "$out/skins-$stop.png"
done
