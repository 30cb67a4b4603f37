#!/usr/bin/env bash
# The include check on small trees: each case plants one include in a clean tree and
# says whether the check must refuse it. Usage: check-includes-test.sh CHECKER
set -uo pipefail
checker="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A clean tree: a public and a private engine header, and a file in every layer.
make_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"/{platform/core,platform/render/gl,data,progress,services,ui,crafting,surface,scenes,app,tools/gen,tests,bench}
  cd "$work/tree"
  printf '#pragma once\n#include "platform/core/Engine.h"\n' > platform/Core.h
  printf '#pragma once\n' > platform/core/Engine.h
  printf '#include "platform/core/Engine.h"\n#include <EGL/egl.h>\n' > platform/render/gl/Device.cpp
  printf '#include <SDL.h>\n' > platform/core/Window.cpp
  for layer in data progress services ui crafting surface scenes app; do
    printf '#pragma once\n#include "platform/Core.h"\n' > "$layer/Thing.h"
  done
  printf '#include "surface/Thing.h"\n#include "data/Thing.h"\n#include "Thing.h"\n' > scenes/Scene.cpp
  printf '#include "platform/Core.h"\n#include "tools/gen/Gen.h"\n' > tools/gen/Gen.cpp
  printf '#include "platform/core/Engine.h"\n#include "crafting/Thing.h"\n' > tests/ThingTest.cpp
  printf '#include "platform/core/Engine.h"\n' > bench/ThingBench.cpp
  cd - > /dev/null
}

# file|line to add|expected exit (0 passes, 1 refused)
cases=(
  "crafting/Use.cpp|#include \"platform/Core.h\"|0"
  "crafting/Use.cpp|#include \"platform/core/Engine.h\"|1"
  "crafting/Use.h|  #  include \"platform/render/gl/Device.h\"|1"
  "app/Main.cpp|#include \"platform/core/Engine.h\"|1"
  "tools/gen/Use.cpp|#include \"platform/core/Engine.h\"|1"
  "progress/Use.cpp|#include \"crafting/Thing.h\"|1"
  "data/Use.cpp|#include \"progress/Thing.h\"|1"
  "crafting/Use.cpp|#include \"surface/Thing.h\"|1"
  "surface/Use.cpp|#include \"crafting/Thing.h\"|0"
  "scenes/Use.cpp|#include \"app/Thing.h\"|1"
  "app/Use.cpp|#include \"scenes/Thing.h\"|0"
  "tools/gen/Use.cpp|#include \"crafting/Thing.h\"|1"
  "crafting/Use.cpp|#include \"tools/gen/Gen.h\"|1"
  "crafting/Use.cpp|#include <GLES3/gl3.h>|1"
  "platform/render/Use.cpp|#include <GLES3/gl3.h>|1"
  "platform/render/gl/Use.cpp|#include <GLES3/gl3.h>|0"
  "platform/audio/Use.cpp|#include <SDL.h>|0"
  "ui/Use.cpp|#include <SDL.h>|1"
  "tests/Use.cpp|#include \"platform/render/gl/Device.h\"|0"
  "bench/Use.cpp|#include \"surface/Thing.h\"|0"
)

failed=0
passed=0
make_tree
if ! bash "$checker" "$work/tree" > "$work/out" 2>&1; then
  echo "FAIL: the clean tree was refused:"; cat "$work/out"; failed=$((failed + 1))
else
  passed=$((passed + 1))
fi
for c in "${cases[@]}"; do
  IFS='|' read -r file text expected <<< "$c"
  make_tree
  mkdir -p "$work/tree/$(dirname "$file")"
  printf '%s\n' "$text" >> "$work/tree/$file"
  bash "$checker" "$work/tree" > "$work/out" 2>&1
  got=$?
  if [ "$got" -ne "$expected" ]; then
    echo "FAIL: $file with '$text': exit $got, expected $expected"; sed 's/^/    /' "$work/out"
    failed=$((failed + 1))
  elif [ "$expected" -eq 1 ] && ! grep -q "^$file:" "$work/out"; then
    echo "FAIL: $file with '$text' was refused without naming the file:"; sed 's/^/    /' "$work/out"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
