#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/ (serve that folder with
# scripts/serve-web.sh, as a static host would).
# The C libraries are built once per version into a cache (scripts/cross-libs.sh); the
# pictures and sounds come from the native build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh browser
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
JOBS="$(nproc)"
[ "$JOBS" -gt 8 ] && JOBS=8

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build --target kelbo_assets -j"$JOBS"

PREFIX="$(bash scripts/cross-libs.sh web | tail -n 1)"
mkdir -p build-web
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
  -DKELBO_WEB_PREFIX="$PREFIX" -DKELBO_NATIVE_ASSETS="$PWD/build/assets" >build-web/configure.log 2>&1 ||
  { tail -n 30 build-web/configure.log >&2; exit 1; }
cmake --build build-web -j"$JOBS"
echo "web game: $PWD/build-web/site/index.html"
