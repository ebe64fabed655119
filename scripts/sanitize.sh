#!/usr/bin/env bash
# The sanitizer build in build-san/: the whole test suite under ASan+UBSan
# (any report fails its test), the fuzz corpora replayed, and each fuzz
# target run for KELBO_FUZZ_SECONDS (20 s each by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKELBO_SANITIZE=ON -DKELBO_BUILD_TESTS=ON \
  -DKELBO_FUZZ_SECONDS="${KELBO_FUZZ_SECONDS:-20}"
cmake --build build-san -j"$(nproc)"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# Leaks inside system libraries are not ours to report (see the file).
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp"
cd build-san
ctest --output-on-failure -j"$(nproc)" --timeout 900 -E '^fuzz\.run\.'
ctest --output-on-failure -R '^fuzz\.run\.' --timeout 120
