#!/usr/bin/env bash
# Installs the Debian packages Voralind builds and tests with. Safe to run again:
# packages already present are skipped. As root it runs apt-get; otherwise it prints
# the command to run. With --arm64 it adds what the aarch64 cross build needs
# (tools/cross-arm64.sh): Debian's cross compiler, qemu to run the programs, and the
# :arm64 libraries the game links.
set -euo pipefail

arm64=0
[ "${1:-}" = "--arm64" ] && arm64=1

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libspng-dev libpng-dev libdeflate-dev zlib1g-dev
  nlohmann-json3-dev libglm-dev libfreetype-dev fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth
)
if [ "$arm64" -eq 1 ]; then
  packages+=(
    g++-aarch64-linux-gnu qemu-user-static libc6:arm64
    libsdl2-dev:arm64 libegl-dev:arm64 libgles-dev:arm64 libegl-mesa0:arm64 libgl1-mesa-dri:arm64
    libspng-dev:arm64 libpng-dev:arm64 libdeflate-dev:arm64 zlib1g-dev:arm64 libfreetype-dev:arm64
    libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages; run as root:"
  [ "$arm64" -eq 1 ] && echo "  dpkg --add-architecture arm64"
  echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if [ "$arm64" -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  dpkg --add-architecture arm64
fi
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
