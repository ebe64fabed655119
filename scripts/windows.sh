#!/usr/bin/env bash
# Builds the game for 64-bit Windows with Debian's MinGW-w64 and packs it:
#   build-win/dist/kelbo-setup-VERSION.exe   the installer (per user, no admin rights)
#   build-win/dist/kelbo-VERSION-win64.zip   the portable folder (program, assets, licences)
# The C libraries are built once per version into a cache (scripts/cross-libs.sh
# win64); the pictures and sounds come from the native build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh windows
JOBS="$(nproc)"
[ "$JOBS" -gt 8 ] && JOBS=8

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build --target kelbo_assets kelbo_icons -j"$JOBS"

PREFIX="$(bash scripts/cross-libs.sh win64 | tail -n 1)"
mkdir -p build-win
cmake -S . -B build-win -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/MinGW.cmake" \
  -DKELBO_WIN_PREFIX="$PREFIX" -DKELBO_NATIVE_ASSETS="$PWD/build/assets" >build-win/configure.log 2>&1 ||
  { tail -n 30 build-win/configure.log >&2; exit 1; }
cmake --build build-win -j"$JOBS"

VERSION="$(sed -n 's/^project(Kelbo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
DIST="$PWD/build-win/dist"
NAME="kelbo-$VERSION-win64"
rm -rf "$DIST"
mkdir -p "$DIST/$NAME"
cp -r build-win/stage/. "$DIST/$NAME/"
(cd "$DIST" && cmake -E tar cf "$NAME.zip" --format=zip "$NAME")
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$VERSION" -DSTAGE="$DIST/$NAME" -DICON="$PWD/build-win/kelbo.ico" \
  -DSIZE_KB="$(du -sk "$DIST/$NAME" | cut -f1)" -DOUTFILE="$DIST/kelbo-setup-$VERSION.exe" dist/windows/installer.nsi
echo "windows installer: $DIST/kelbo-setup-$VERSION.exe"
echo "windows portable:  $DIST/$NAME.zip"
