#!/usr/bin/env bash
# Builds the browser game and plays it in Debian's chromium (headless).
# Needs the desktop build in build/ to compare the scripted driver's output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh
timeout 600 node web/test/play.mjs
