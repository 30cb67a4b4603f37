#!/usr/bin/env bash
# Builds the game as a web page (tools/web-build.sh) and serves it on 127.0.0.1; open the
# address it prints in a browser with WebGL2. Add ?autoplay=1 to the address to watch
# the bot play an order. VORALIND_WEB_PORT chooses the port (default 8028).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${VORALIND_WEB_BUILD:-$root/build-web}"
bash "$root/tools/web-build.sh"
port="${VORALIND_WEB_PORT:-8028}"
echo "play-web: serving http://127.0.0.1:$port/voralind.html (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out/page"
