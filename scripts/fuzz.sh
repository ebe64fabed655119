#!/usr/bin/env bash
# Fuzzes one target for as long as wanted (default: until stopped), on top of
# the committed seed corpus. Needs the sanitizer build (scripts/test.sh makes it).
#   bash scripts/fuzz.sh save|csv|scene [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?save, csv or scene}"
seconds="${2:-0}"
cmake --build build-san -j"$(nproc)" --target "fuzz_${target}"
mkdir -p "build-san/fuzz-corpus/${target}"
opts=()
# As in the test run (cmake/Fuzz.cmake): long inputs and nesting tokens for saves.
[ "$target" = save ] && opts=(-max_len=131072 -dict=fuzz/save.dict)
exec "build-san/fuzz_${target}" -max_total_time="${seconds}" -print_final_stats=1 -timeout=10 "${opts[@]}" \
  "build-san/fuzz-corpus/${target}" "fuzz/corpus/${target}"
