#!/usr/bin/env bash
# Builds the C libraries the browser game links (SDL2, SDL2_image, SDL2_ttf,
# SDL2_mixer, freetype, libcrypto, libqrencode) with emscripten from Debian's own source
# packages, at the versions the desktop build uses, into a cache folder outside
# the source tree. Prints that folder (the install prefix) on its last line.
# A folder whose versions and recipe match is reused as it is.
#
#   KELBO_WEB_CACHE  cache root (default: ${XDG_CACHE_HOME:-$HOME/.cache}/kelbo-web)
#   KELBO_WEB_JOBS   parallel build jobs (default: nproc, at most 8)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

CACHE_ROOT="${KELBO_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/kelbo-web}"
JOBS="${KELBO_WEB_JOBS:-$(nproc)}"
[ "$JOBS" -gt 8 ] && JOBS=8

# Source package -> the installed binary package that names its version.
SOURCES=(libsdl2:libsdl2-dev libsdl2-image:libsdl2-image-dev libsdl2-ttf:libsdl2-ttf-dev
         libsdl2-mixer:libsdl2-mixer-dev freetype:libfreetype-dev openssl:libssl-dev
         qrencode:libqrencode-dev)

versions=""
for pair in "${SOURCES[@]}"; do
  src="${pair%%:*}" bin="${pair#*:}"
  v="$(dpkg-query -W -f='${source:Version}' "$bin" 2>/dev/null || true)"
  [ -n "$v" ] || { echo "web libs: $bin is not installed (run scripts/setup.sh)" >&2; exit 1; }
  versions+="$src=$v"$'\n'
done
# sed reads to the end: head would close the pipe on emcc, which then fails.
emver="$(emcc --version | sed -n 1p)"
key="$(printf '%s%s\n' "$versions" "$emver" | cat - "$0" | sha256sum | cut -c1-16)"
PREFIX="$CACHE_ROOT/$key"

if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi

WORK="$CACHE_ROOT/work-$key"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK/apt/lists/partial" "$WORK/apt/cache/archives/partial" "$WORK/apt/parts" "$WORK/src" "$PREFIX"
start=$(date +%s)

# The project's own deb-src list; the machine's apt configuration is not read or changed.
APT=(-o "Dir::Etc::SourceList=$ROOT/web/debsrc.list" -o "Dir::Etc::SourceParts=$WORK/apt/parts"
     -o "Dir::State::Lists=$WORK/apt/lists" -o "Dir::Cache=$WORK/apt/cache" -o "APT::Sandbox::User=root")
echo "web libs: fetching Debian sources" >&2
apt-get "${APT[@]}" -qq update >&2
cd "$WORK/src"
for pair in "${SOURCES[@]}"; do
  src="${pair%%:*}"
  v="$(printf '%s' "$versions" | sed -n "s/^$src=//p")"
  # The desktop's version when the archive still has it, else the archive's newest.
  if ! apt-get "${APT[@]}" -qq source "$src=$v" >>"$WORK/fetch.log" 2>&1; then
    echo "web libs: $src $v is gone from the archive; using its newest version" >&2
    if ! apt-get "${APT[@]}" -qq source "$src" >>"$WORK/fetch.log" 2>&1; then
      # The archive may lack a package's Debian part while it serves the
      # upstream tarball its .dsc names (checked by apt against that .dsc).
      orig="$(find . -maxdepth 1 -name "${src}_*.orig.tar.*" | head -n1)"
      [ -n "$orig" ] || { tail -n 20 "$WORK/fetch.log" >&2; exit 1; }
      echo "web libs: $src: no Debian part to be had; building its upstream tarball $orig" >&2
      tar -xf "$orig"
    fi
  fi
done

srcdir() { find "$WORK/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n1; }

CM=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX"
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-O2)
cmake_lib() {  # name srcdir args...
  local name="$1" dir="$2"
  shift 2
  echo "web libs: building $name" >&2
  emcmake cmake -S "$dir" -B "$WORK/build-$name" "${CM[@]}" "$@" >"$WORK/$name.log" 2>&1 ||
    { tail -n 40 "$WORK/$name.log" >&2; exit 1; }
  { cmake --build "$WORK/build-$name" -j"$JOBS" && cmake --install "$WORK/build-$name"; } >>"$WORK/$name.log" 2>&1 ||
    { tail -n 40 "$WORK/$name.log" >&2; exit 1; }
}

cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON

cmake_lib sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

cmake_lib sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a"

cmake_lib sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_OGG=ON -DSDL2MIXER_OGG_STB=ON -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF

# The transfer's QR codes; the library alone, without its PNG-writing tool.
cmake_lib qrencode "$(srcdir qrencode)" -DWITH_TOOLS=NO -DWITH_TESTS=NO -DWITHOUT_PNG=ON

echo "web libs: building libcrypto" >&2
(
  set -e
  cd "$(srcdir openssl)"
  CC=emcc AR=emar RANLIB=emranlib CFLAGS=-O2 ./Configure linux-generic32 no-asm no-threads no-shared no-dso \
    no-engine no-tests no-ui-console no-afalgeng no-secure-memory --prefix="$PREFIX" --libdir=lib
  make -j"$JOBS" build_generated
  make -j"$JOBS" libcrypto.a
  mkdir -p "$PREFIX/lib" "$PREFIX/include"
  cp libcrypto.a "$PREFIX/lib/"
  cp -r include/openssl "$PREFIX/include/"
) >"$WORK/openssl.log" 2>&1 || { tail -n 40 "$WORK/openssl.log" >&2; exit 1; }
for lib in SDL2 SDL2_image SDL2_ttf SDL2_mixer freetype crypto qrencode; do
  [ -f "$PREFIX/lib/lib$lib.a" ] || { echo "web libs: lib$lib.a was not built" >&2; exit 1; }
done

{ printf 'wanted:\n%s%s\nunpacked:\n' "$versions" "$emver"; ls "$WORK/src"/*.dsc | xargs -n1 basename; } >"$PREFIX/versions.txt"
echo "built in $(( $(date +%s) - start )) s with -j$JOBS" >>"$PREFIX/versions.txt"
touch "$PREFIX/.complete"
rm -rf "$WORK"
# Older builds (other versions or recipe) are no longer used.
find "$CACHE_ROOT" -mindepth 1 -maxdepth 1 -type d -regextype posix-extended -regex '.*/[0-9a-f]{16}' \
  ! -path "$PREFIX" -exec rm -rf {} +
echo "$PREFIX"
