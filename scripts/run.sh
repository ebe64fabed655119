#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game
# (for example: --dev, --data-dir DIR, or --headless --script FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --target kelbo  # the game alone: no tests, no benchmarks
exec ./build/kelbo "$@"
