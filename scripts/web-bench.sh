#!/usr/bin/env bash
# Sizes (gzip) and load times of the browser build, one tab-separated row each
# (name, value, unit, goal). Builds the web game first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web.sh >/dev/null
node web/test/bench.mjs
