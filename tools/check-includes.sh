#!/usr/bin/env bash
# Checks the include rules the layers rest on (ARCHITECTURE.md, "Layers"):
#   1. game code includes only the engine's public headers, platform/<Module>.h, never a
#      header inside one of platform/'s folders;
#   2. a game folder includes only its own layer and the layers below it;
#   3. SDL, EGL and GL headers are included only inside platform/, GL and EGL only in
#      platform/render/gl/.
# Tests and benchmarks may reach inside platform/ (they test and time its insides).
# Usage: tools/check-includes.sh [ROOT]   (default: the repository). Prints one line per
# broken rule, "file:line: what", and exits 1 when there is any.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

# Lowest first; a layer may include the ones before it in this list.
layers=(data progress services ui crafting surface scenes app)
# Content generators sit beside the game and see only the engine.
generators=(tools)

failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

# Prints "file:line:header" for every quoted include of the given files.
quoted_includes() {
  [ $# -gt 0 ] || return 0
  grep -HnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$@" 2>/dev/null |
    sed -E 's/^([^:]+):([0-9]+):.*"([^"]+)"$/\1:\2:\3/' || true
}

sources_in() {
  [ -d "$1" ] || return 0
  find "$1" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inl' \) | sort
}

check_folder() {
  local folder="$1" allowed="$2"
  local files
  mapfile -t files < <(sources_in "$folder")
  while IFS=: read -r file line header; do
    [ -n "$file" ] || continue
    case "$header" in
      platform/*/*)
        fail "$file:$line: includes \"$header\", inside the engine layer; include its module's public header (platform/<Module>.h)"
        continue ;;
    esac
    local top="${header%%/*}"
    [ "$top" = "$header" ] && continue # a header beside the file
    local known=0 ok=0
    for l in "${layers[@]}" "${generators[@]}"; do
      [ "$l" = "$top" ] && known=1
    done
    [ $known -eq 1 ] || continue
    for l in $allowed; do
      [ "$l" = "$top" ] && ok=1
    done
    [ $ok -eq 1 ] || fail "$file:$line: includes \"$header\"; $folder/ may include only: $allowed"
  done < <(quoted_includes "${files[@]}")
}

below="platform"
for layer in "${layers[@]}"; do
  check_folder "$layer" "$below $layer"
  below="$below $layer"
done
for generator in "${generators[@]}"; do
  check_folder "$generator" "platform $generator"
done

# Third-party windowing and GL headers stay inside the engine layer.
while IFS=: read -r file line text; do
  [ -n "$file" ] || continue
  case "$file" in
    ./platform/render/gl/*) continue ;;
    ./platform/*) case "$text" in *SDL*) continue ;; esac ;;
  esac
  fail "${file#./}:$line: includes ${text#*include}; SDL stays in platform/, GL and EGL in platform/render/gl/"
done < <(find . -path ./build -prune -o -path './build-*' -prune -o -path ./tests -prune -o -path ./bench -prune -o \
           -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
         xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL[^>]*|EGL/[^>]*|GLES[0-9]*/[^>]*|GL/[^>]*)>' 2>/dev/null |
         sed -E 's/^([^:]+):([0-9]+):(.*)$/\1:\2:\3/' || true)

if [ $failures -gt 0 ]; then
  echo "check-includes: $failures broken include rule(s)"
  exit 1
fi
echo "check-includes: every include keeps to the layers"
