#!/usr/bin/env bash
# Serves the browser build (build-web/site, made by scripts/web.sh) as a real
# static host would: the precompressed .br or .gz copy the browser accepts,
# application/wasm so it compiles while it downloads, long caching for the
# files whose names carry their hash and revalidation for the rest.
#   bash scripts/serve-web.sh [PORT]     (default 8080; Ctrl+C stops it)
set -euo pipefail
cd "$(dirname "$0")/.."
PORT="${1:-8080}"
SITE="${KELBO_SITE:-build-web/site}"
if [ ! -f "$SITE/index.html" ]; then
  echo "no $SITE/index.html: build it first with bash scripts/web.sh" >&2
  exit 1
fi
exec python3 web/serve/static_host.py "$SITE" "$PORT"
