#!/usr/bin/env bash
# The browser test: builds the page (tools/web-build.sh; its libraries are kept in
# build-web/deps between runs), serves it on 127.0.0.1 and plays one order in headless
# Chromium (tests/web/page-test.mjs). Extra arguments go to the test
# (--update-reference writes tests/web/finished-plate.png from this run).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${VORALIND_WEB_BUILD:-$root/build-web}"
bash "$root/tools/web-build.sh"
page="$out/page"
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page" >"$out/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/voralind.html')" 2>/dev/null && break
  sleep 0.1
done
VORALIND_PAGE_DIR="$page" node "$root/tests/web/page-test.mjs" "http://127.0.0.1:$port/voralind.html" "$out/test" "$@"
