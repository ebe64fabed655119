#!/usr/bin/env bash
# Builds everything and runs every test (headless; SDL uses its dummy drivers).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 600
# The browser build, played in a real browser.
cd ..
bash scripts/web-test.sh
