#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/.
#   bash scripts/build.sh [--target NAME] [-DSETTING=VALUE ...]
# Without --target everything configured is built.
set -euo pipefail
cd "$(dirname "$0")/.."
target=()
if [ "${1:-}" = "--target" ]; then
  target=(--target "$2")
  shift 2
fi
bash scripts/setup.sh play  # the game alone; test.sh and the others add their own purposes
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$(bash scripts/native-libs.sh)" "$@"
cmake --build build -j"$(nproc)" "${target[@]}"
