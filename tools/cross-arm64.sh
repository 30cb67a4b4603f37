#!/usr/bin/env bash
# The 64-bit ARM build (the phones' arm64-v8a, here as aarch64 Linux): installs the cross
# compiler, qemu and the :arm64 libraries (tools/install-deps.sh --arm64), builds the
# game, its tests and its benchmarks with cmake/aarch64-linux-gnu.cmake, then runs the
# tests and the painting and ray-cast benchmarks under qemu.
#
#   tools/cross-arm64.sh            build, test, benchmarks
#   tools/cross-arm64.sh build      build only
#
# VORALIND_WERROR=ON turns warnings into errors; BUILD_DIR picks the folder (build-arm64);
# ARM64_TESTS is the ctest label expression to run (default 'unit|e2e|gpu').
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-all}"
bash tools/install-deps.sh --arm64
build="${BUILD_DIR:-build-arm64}"
labels="${ARM64_TESTS:-unit|e2e|gpu}"

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DVORALIND_WERROR="${VORALIND_WERROR:-OFF}" >/dev/null
cmake --build "$build"
aarch64-linux-gnu-readelf -h "$build/app/voralind" | grep -q 'AArch64' || { echo "cross-arm64: the game is not an aarch64 program"; exit 1; }
[ "$what" = "build" ] && exit 0

qemu="$(command -v qemu-aarch64-static || command -v qemu-aarch64)"
run() { "$qemu" "$@"; } # as the toolchain file's emulator

# Mesa's software rasteriser (llvmpipe) runs under emulation too: the gpu tests run when
# an EGL context can be had there, and are left out (said here) when it cannot.
if ! run "$build/tests/voralind-gpu-tests" --gtest_filter='GlRenderDeviceTest.ClearsTheScreenToTheCameraBackground' \
  >/dev/null 2>&1; then
  echo "cross-arm64: no OpenGL ES under qemu: the gpu tests are left out and the rest run with GL off"
  labels="$(echo "$labels" | sed -e 's/|gpu//' -e 's/gpu|//')"
  export VORALIND_NO_GL=1
fi

echo "== arm64 tests under qemu ($labels)"
log="$build/ctest-qemu.log"
set +e
# The include-rule checks are shell scripts, the same on every host: not run here.
ctest --test-dir "$build" -L "$labels" -E '^IncludeRules[.]' --output-on-failure -j "$(nproc)" --timeout 600 2>&1 | tee "$log"
status="${PIPESTATUS[0]}"
set -e
summary="$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)"
echo "arm64: ${summary:-no ctest summary} (labels $labels, under qemu-aarch64)"
[ "$status" -eq 0 ] || exit "$status"

echo "== arm64 benchmarks under qemu (stamps, fills, ray casts: figures under emulation only show they work)"
run "$build/bench/voralind-bench" --benchmark_filter='BM_Stamp|BM_Fill|BM_Raycast' --benchmark_min_time=0.01
