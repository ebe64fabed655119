#!/usr/bin/env bash
# Builds an optimised tree and prints the benchmark table: every figure beside
# a floor measured in the same run (see README). Takes a few minutes: 10 000
# taps each wait for the disk, as do as many bare saves.
#   bash scripts/bench.sh [--quick]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKELBO_BUILD_BENCHMARKS=ON > /dev/null
cmake --build build-bench -j"$(nproc)" --target kelbo_bench kelbo kelbo_floor_draw > /dev/null
# SDL's dummy video driver draws with the software renderer into memory.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
exec build-bench/kelbo_bench "$@"
