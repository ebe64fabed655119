#!/usr/bin/env bash
# Builds the browser game and plays it in Debian's chromium (headless).
# The desktop game in build/ runs the same scripts to compare the output with.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh
cmake --build build --target kelbo kelbo_icons -j"$(nproc)"  # web.sh made build/ and its assets
timeout 600 node web/test/play.mjs
