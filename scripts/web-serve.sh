#!/usr/bin/env bash
# Serves the browser build (build/web/, made by scripts/web.sh) on http://127.0.0.1:PORT/ for
# trying it in a browser (default port 8080). The address stays on this machine; 127.0.0.1 is a
# secure origin, so the offline copy and the storage work as on a real site.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8080}
[ -f "$repo/build/web/index.html" ] || { echo "web-serve: run scripts/web.sh first" >&2; exit 1; }
echo "web-serve: http://127.0.0.1:$port/" >&2
exec python3 "$repo/tests/web/serve.py" "$repo/build/web" "$port"
