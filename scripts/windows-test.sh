#!/usr/bin/env bash
# Builds the Windows game and its installer, then plays them under Debian's
# Wine in a throw-away prefix (tests/windows/wine.mjs). The desktop game in
# build/ runs the same scripts to compare the output with.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/windows.sh
cmake --build build --target kelbo -j"$(nproc)"  # windows.sh made build/ and its assets
timeout 900 node tests/windows/wine.mjs
