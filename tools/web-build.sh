#!/usr/bin/env bash
# Builds the game as a web page (HTML, JS, WASM and the packed assets) with Debian's
# emscripten. The libraries the game uses (SDL2, FreeType, zlib, libpng, libspng) are
# built from their Debian source packages into build-web/deps, once: a later run reuses
# them. The page lands in build-web/page (voralind.html). The native build is untouched.
#
#   bash tools/web-build.sh            # install what is missing, build the page
#   VORALIND_WEB_BUILD=build-x bash tools/web-build.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${VORALIND_WEB_BUILD:-$root/build-web}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
deps="$out/deps"
prefix="$deps/prefix"
jobs="${VORALIND_JOBS:-4}"

bash "$root/tools/install-deps.sh" --web

# Debian's emscripten finds its JavaScript tools (acorn) where Debian's node keeps
# them; a node from elsewhere needs telling.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
# Debian's emscripten comes with its system libraries built (a frozen cache).
mkdir -p "$deps/src" "$prefix/include" "$prefix/lib/pkgconfig"

# The source of a Debian package, unpacked into deps/src/<package> (its Debian patches
# applied). The newest version whose files the mirror has is taken.
fetch_source() {
  local pkg="$1" dir="$deps/src/$1"
  [ -f "$dir/.fetched" ] && return 0
  rm -rf "$dir" && mkdir -p "$dir"
  local versions v
  versions="$(apt-cache showsrc "$pkg" | awk '/^Version:/{print $2}' | sort -r -V -u)"
  if [ -z "$versions" ]; then
    echo "web-build: no source package $pkg (is the deb-src entry there? apt-get update)" >&2
    return 1
  fi
  for v in $versions; do
    if (cd "$dir" && apt-get source -qq "$pkg=$v" >/dev/null 2>&1); then
      touch "$dir/.fetched"
      echo "web-build: source $pkg $v"
      return 0
    fi
  done
  echo "web-build: could not fetch the source of $pkg" >&2
  return 1
}

# The unpacked tree of a fetched package (the one folder apt-get source made).
source_tree() { find "$deps/src/$1" -mindepth 1 -maxdepth 1 -type d | head -n 1; }

# emcmake cmake configure, build and install into the prefix, once per library.
cmake_lib() {
  local name="$1" src="$2"
  shift 2
  [ -f "$deps/$name.built" ] && return 0
  echo "web-build: building $name"
  rm -rf "$deps/build-$name"
  emcmake cmake -S "$src" -B "$deps/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$name.log" 2>&1 ||
    { tail -n 30 "$deps/build-$name.log"; return 1; }
  cmake --build "$deps/build-$name" -j "$jobs" >>"$deps/build-$name.log" 2>&1 &&
    cmake --install "$deps/build-$name" >>"$deps/build-$name.log" 2>&1 ||
    { tail -n 30 "$deps/build-$name.log"; return 1; }
  touch "$deps/$name.built"
}

started=$SECONDS
for pkg in libsdl2 freetype zlib libpng1.6 libspng; do
  fetch_source "$pkg"
done

# Debian's zlib source has no win32/ folder, which its CMake wants, and its configure
# refuses emcc; the library is a handful of C files.
if [ ! -f "$deps/zlib.built" ]; then
  echo "web-build: building zlib"
  zsrc="$(source_tree zlib)"
  rm -rf "$deps/build-zlib" && mkdir -p "$deps/build-zlib"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -c "$zsrc/$c.c" -o "$deps/build-zlib/$c.o"
  done
  emar rcs "$prefix/lib/libz.a" "$deps"/build-zlib/*.o
  cp "$zsrc/zlib.h" "$zsrc/zconf.h" "$prefix/include/"
  touch "$deps/zlib.built"
fi

cmake_lib libpng "$(source_tree libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

# FreeType's gzip support uses the zlib above (its own copy would clash with it).
cmake_lib freetype "$(source_tree freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# SDL2 without threads: the page runs on the browser's one thread.
cmake_lib sdl2 "$(source_tree libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

# libspng is one C file; its Meson build is not worth the detour.
if [ ! -f "$deps/libspng.built" ]; then
  echo "web-build: building libspng"
  spng="$(source_tree libspng)"
  emcc -O2 -c "$spng/spng/spng.c" -I"$prefix/include" -o "$deps/spng.o"
  emar rcs "$prefix/lib/libspng.a" "$deps/spng.o"
  cp "$spng/spng/spng.h" "$prefix/include/"
  touch "$deps/libspng.built"
fi

# Header-only libraries come from the Debian packages the native build uses.
if [ ! -f "$deps/headers.copied" ]; then
  cp -r /usr/include/nlohmann /usr/include/glm "$prefix/include/"
  touch "$deps/headers.copied"
fi
echo "web-build: libraries ready in $prefix ($((SECONDS - started)) s)"

started=$SECONDS
emcmake cmake -S "$root" -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVORALIND_WEB_PREFIX="$prefix" -DVORALIND_BUILD_TESTS=OFF -DVORALIND_BUILD_BENCH=OFF \
  -DVORALIND_WERROR="${VORALIND_WERROR:-OFF}" >"$out/game-configure.log" 2>&1 ||
  { tail -n 30 "$out/game-configure.log"; exit 1; }
cmake --build "$out/game" -j "$jobs" --target voralind-web
mkdir -p "$out/page"
cp "$out"/game/app/web/voralind.{js,wasm,data} "$root/app/web/voralind.html" "$out/page/"
echo "web-build: page built in $((SECONDS - started)) s: $out/page/voralind.html"
du -ch "$out"/page/voralind.{html,js,wasm,data} | sed 's/^/web-build: /'
