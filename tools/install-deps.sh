#!/usr/bin/env bash
# Installs the Debian packages Voralind builds and tests with. Safe to run again:
# packages already present are skipped. As root it runs apt-get; otherwise it prints
# the command to run. `--web` adds what the browser build needs (tools/web-build.sh):
# emscripten, chromium, and a deb-src entry so the libraries' sources can be fetched.
set -euo pipefail

web=0
[ "${1:-}" = "--web" ] && web=1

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
  [ ${#missing[@]} -gt 0 ] && echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  [ "$need_src" -eq 1 ] && echo "  and a deb-src entry in $web_sources (run this script as root with --web)"
  exit 1
fi

if [ "$need_src" -eq 1 ]; then
  echo "install-deps: adding a deb-src entry from this machine's apt sources ($web_sources)"
  make_src_entry
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
