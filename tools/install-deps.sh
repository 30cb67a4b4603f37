#!/usr/bin/env bash
# Installs the Debian packages Voralind builds and tests with. Safe to run again:
# packages already present are skipped. As root it runs apt-get; otherwise it prints
# the command to run. `--web` adds what the browser build needs (tools/web-build.sh):
# emscripten, chromium, and a deb-src entry so the libraries' sources can be fetched.
# `--arm64` adds what the aarch64 cross build needs (tools/cross-arm64.sh): Debian's
# cross compiler, qemu to run the programs, and the :arm64 libraries the game links.
set -euo pipefail

web=0
arm64=0
for arg in "$@"; do
  case "$arg" in
    --web) web=1 ;;
    --arm64) arm64=1 ;;
    *) echo "install-deps: unknown option $arg (use --web or --arm64)" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libspng-dev libpng-dev libdeflate-dev zlib1g-dev
  nlohmann-json3-dev libglm-dev libfreetype-dev fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth
)
if [ "$web" -eq 1 ]; then
  packages+=(emscripten chromium dpkg-dev python3)
fi
if [ "$arm64" -eq 1 ]; then
  packages+=(
    g++-aarch64-linux-gnu qemu-user-static libc6:arm64
    libsdl2-dev:arm64 libegl-dev:arm64 libgles-dev:arm64 libegl-mesa0:arm64 libgl1-mesa-dri:arm64
    libspng-dev:arm64 libpng-dev:arm64 libdeflate-dev:arm64 zlib1g-dev:arm64 libfreetype-dev:arm64
    libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
  )
fi

# The deb-src entry is made from the machine's own apt sources (deb822 or one-line),
# so it names whatever mirror this machine already uses.
web_sources=/etc/apt/sources.list.d/voralind-src.sources
need_src=0
if [ "$web" -eq 1 ] && [ ! -f "$web_sources" ] && ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_src=1
fi
make_src_entry() {
  local out="" f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    out+="$(sed -E 's/^Types:.*/Types: deb-src/' "$f")"$'\n\n'
  done
  if [ -f /etc/apt/sources.list ]; then
    while read -r kind rest; do
      [ "$kind" = "deb" ] && out+="$(printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n' \
        "$(awk '{print $1}' <<<"$rest")" "$(awk '{print $2}' <<<"$rest")" "$(cut -d' ' -f3- <<<"$rest")")"$'\n\n'
    done < <(grep -E '^deb ' /etc/apt/sources.list | sed -E 's/\[[^]]*\] //')
  fi
  printf '%s' "$out" > "$web_sources"
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ] && [ "$need_src" -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages; run as root:"
  [ "$arm64" -eq 1 ] && echo "  dpkg --add-architecture arm64"
  [ ${#missing[@]} -gt 0 ] && echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  [ "$need_src" -eq 1 ] && echo "  and a deb-src entry in $web_sources (run this script as root with --web)"
  exit 1
fi

if [ "$need_src" -eq 1 ]; then
  echo "install-deps: adding a deb-src entry from this machine's apt sources ($web_sources)"
  make_src_entry
fi

export DEBIAN_FRONTEND=noninteractive
if [ "$arm64" -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  dpkg --add-architecture arm64
fi
apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
