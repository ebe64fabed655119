#!/usr/bin/env bash
# Prints the CMake setting for the desktop game's own SDL2_mixer and SDL2_ttf:
# built once from Debian's source packages (scripts/cross-libs.sh native), the
# mixer with only the WAV decoder the game's sounds need and none of the codec
# libraries the distribution's links, the font library without HarfBuzz (and
# so without GLib), then linked into the game. Where they cannot be had (no
# source archive reachable) or KELBO_SYSTEM_LIBS=1, the setting is empty and
# the game uses the distribution's.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=""
if [ "${KELBO_SYSTEM_LIBS:-}" != 1 ]; then
  if ! prefix="$(bash scripts/cross-libs.sh native | tail -n1)"; then
    echo "native-libs: cannot build SDL2_mixer and SDL2_ttf; the game uses the system's" >&2
    prefix=""
  fi
fi
echo "-DKELBO_OWN_LIBS=$prefix"
