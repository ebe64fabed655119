#!/usr/bin/env bash
# Builds an optimised tree and prints the benchmark table: every figure beside
# a floor measured in the same run (see README). Takes a few minutes: 10 000
# taps each wait for the disk, as do as many bare saves. The browser build's
# sizes and load times join the table unless --no-web is given.
#   bash scripts/bench.sh [--quick] [--no-web] [--only SECTION]
set -euo pipefail
cd "$(dirname "$0")/.."
web=1
args=()
for a in "$@"; do
  if [ "$a" = "--no-web" ]; then web=0; else args+=("$a"); fi
done
bash scripts/setup.sh test $([ "$web" = 1 ] && echo browser)
# The flags players' builds have (run.sh's and the package's -O2), so that
# the figures are theirs.
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELBO_BUILD_BENCHMARKS=ON \
  "$(bash scripts/native-libs.sh)" > /dev/null
cmake --build build-bench -j"$(nproc)" --target kelbo_bench kelbo kelbo_floor_draw kelbo_floor_idle > /dev/null
if [ "$web" = 1 ]; then
  rows=$(mktemp)
  trap 'rm -f "$rows"' EXIT
  bash scripts/web-bench.sh > "$rows"
  export KELBO_WEB_ROWS="$rows"
fi
# SDL's dummy video driver draws with the software renderer into memory.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
build-bench/kelbo_bench "${args[@]+"${args[@]}"}"
