#!/usr/bin/env bash
# Prints the CMake setting for the desktop game's own SDL2_mixer: built once
# from Debian's source package, with only the WAV decoder the game's sounds
# need and none of the codec libraries the distribution's links
# (scripts/cross-libs.sh native), then linked into the game. Where that
# cannot be had (no source archive reachable) or KELBO_SYSTEM_MIXER=1, the
# setting is empty and the game loads the distribution's SDL2_mixer when the
# sound device opens.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=""
if [ "${KELBO_SYSTEM_MIXER:-}" != 1 ]; then
  if ! prefix="$(bash scripts/cross-libs.sh native | tail -n1)"; then
    echo "native-mixer: cannot build SDL2_mixer; the game loads the system's" >&2
    prefix=""
  fi
fi
echo "-DKELBO_MIXER_PREFIX=$prefix"
