#!/usr/bin/env bash
# Builds everything and runs every test (headless; SDL uses its dummy drivers).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test browser deb windows
bash scripts/build.sh -DKELBO_BUILD_TESTS=ON -DKELBO_BUILD_BENCHMARKS=ON
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 600
cd ..

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer (clang),
# with the fuzz targets' corpus replay and a bounded fuzzing run of each.
bash scripts/sanitize.sh

# The Debian package: built twice from a clean copy and compared, lintian, the
# metadata validators, and the extracted game played as a normal user.
bash scripts/deb.sh --check

# The browser build, played in a real browser.
bash scripts/web-test.sh

# The Windows build, installed and played under Wine.
bash scripts/windows-test.sh
