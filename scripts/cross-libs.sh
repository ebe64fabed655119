#!/usr/bin/env bash
# Builds the C libraries a cross-built game links (SDL2, SDL2_image, SDL2_ttf,
# SDL2_mixer, freetype, libcrypto, libqrencode) from Debian's own source packages, at the
# versions the desktop build uses, as static libraries, into a cache folder
# outside the source tree. Prints that folder (the install prefix) on its last
# line. A folder whose versions, recipe and tool chain match is reused.
#
#   usage: cross-libs.sh web|win64|native
#     web    the browser (Debian's emscripten)
#     win64  64-bit Windows (Debian's MinGW-w64, posix threads)
#     native this machine: SDL2_mixer with only the WAV decoder the game's
#            sounds need and no codec libraries, and SDL2_ttf without
#            HarfBuzz (the machine's SDL2, freetype and the other libraries
#            are used as they are)
#
#   KELBO_LIBS_CACHE  cache root (default: ${XDG_CACHE_HOME:-$HOME/.cache}/kelbo-libs)
#   KELBO_LIBS_JOBS   parallel build jobs (default: nproc, at most 8)
#
# The sources are fetched once for both targets. The source entries are
# derived from the machine's own apt sources (scripts/debsrc.py); the
# machine's apt settings are not changed. A lock on the cache keeps two runs
# from building into the same folders at once.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
TARGET="${1:-}"
case "$TARGET" in
  web | win64 | native) ;;
  *) echo "usage: $0 web|win64|native" >&2; exit 2 ;;
esac
say() { echo "$TARGET libs: $*" >&2; }

CACHE_ROOT="${KELBO_LIBS_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/kelbo-libs}"
JOBS="${KELBO_LIBS_JOBS:-$(nproc)}"
[ "$JOBS" -gt 8 ] && JOBS=8
mkdir -p "$CACHE_ROOT"

# Source package -> the installed binary package that names its version.
SOURCES=(libsdl2:libsdl2-dev libsdl2-image:libsdl2-image-dev libsdl2-ttf:libsdl2-ttf-dev
         libsdl2-mixer:libsdl2-mixer-dev freetype:libfreetype-dev openssl:libssl-dev
         qrencode:libqrencode-dev)
versions=""
for pair in "${SOURCES[@]}"; do
  src="${pair%%:*}" bin="${pair#*:}"
  v="$(dpkg-query -W -f='${source:Version}' "$bin" 2>/dev/null || true)"
  [ -n "$v" ] || { say "$bin is not installed (run scripts/setup.sh)"; exit 1; }
  versions+="$src=$v"$'\n'
done

# The tool chain of each target: its version enters the cache key.
case "$TARGET" in
  web)
    export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
    # sed reads to the end: head would close the pipe on emcc, which then fails.
    toolchain="$(emcc --version | sed -n 1p)"
    CMAKE=(emcmake cmake)
    CM_TARGET=()
    ;;
  win64)
    MINGW=x86_64-w64-mingw32
    toolchain="$($MINGW-gcc-posix --version | head -n1); $($MINGW-ld --version | head -n1)"
    CMAKE=(cmake)
    CM_TARGET=(-DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/MinGW.cmake")
    ;;
  native)
    toolchain="$(cc --version | head -n1)"
    CMAKE=(cmake)
    # Linked into the game's position-independent executable.
    CM_TARGET=(-DCMAKE_POSITION_INDEPENDENT_CODE=ON)
    ;;
esac
recipe_files=("$0")
[ "$TARGET" = win64 ] && recipe_files+=("$ROOT/cmake/MinGW.cmake")
# The browser's SDL2 carries the game's own patches to it.
SDL_PATCHES=()
[ "$TARGET" = web ] && SDL_PATCHES=("$ROOT"/web/patches/libsdl2-*.patch)
recipe_files+=("${SDL_PATCHES[@]}")
key="$(printf '%s%s\n%s\n' "$versions" "$toolchain" "$TARGET" | cat - "${recipe_files[@]}" | sha256sum | cut -c1-16)"
PREFIX="$CACHE_ROOT/$TARGET-$key"

# One build of a target at a time; a second run waits, then finds it done.
exec 9>"$CACHE_ROOT/$TARGET.lock"
if ! flock -n 9; then
  say "waiting for another build of the same libraries"
  flock 9
fi
if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi
start=$(date +%s)

# --- Sources: fetched once per set of versions, shared by the targets. ---
SRC_KEY="$(printf '%s' "$versions" | sha256sum | cut -c1-16)"
SRC="$CACHE_ROOT/src-$SRC_KEY"
FETCH=("${SOURCES[@]}")
# The desktop's two libraries need their own sources alone: they take the
# shared copy when a cross build has fetched it, else fetch only those two
# packages into a folder of their own, removed once they are built (the play
# command should not download every library's source for two small builds).
if [ "$TARGET" = native ] && [ ! -d "$SRC" ]; then
  FETCH=(libsdl2-mixer:libsdl2-mixer-dev libsdl2-ttf:libsdl2-ttf-dev)
  SRC="$CACHE_ROOT/src-native-$SRC_KEY"
fi
fetch_sources() {
  local tmp="$SRC.part"
  rm -rf "$tmp"
  mkdir -p "$tmp/apt/lists/partial" "$tmp/apt/cache/archives/partial" "$tmp/apt/parts" "$tmp/src"
  python3 "$ROOT/scripts/debsrc.py" "$tmp/apt/parts/machine.sources"
  local apt=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$tmp/apt/parts"
             -o "Dir::State::Lists=$tmp/apt/lists" -o "Dir::Cache=$tmp/apt/cache" -o "APT::Sandbox::User=root")
  say "fetching Debian sources"
  # An archive without source indexes (a third-party one) is only a warning.
  apt-get "${apt[@]}" -qq update >"$tmp/update.log" 2>&1 || { say "apt update reported problems:"; tail -n 5 "$tmp/update.log" >&2; }
  local pair src v
  for pair in "${FETCH[@]}"; do
    src="${pair%%:*}"
    v="$(printf '%s' "$versions" | sed -n "s/^$src=//p")"
    # The desktop's version when the archive still has it, else the newest
    # version the archive lists and can also deliver (a mirror may list a
    # version whose files it does not have).
    local got="" try
    for try in "$v" $(apt-cache "${apt[@]}" showsrc "$src" 2>/dev/null | sed -n 's/^Version: //p' | sort -u |
                      sort -r -V); do
      if (cd "$tmp/src" && apt-get "${apt[@]}" -qq source "$src=$try") >>"$tmp/fetch.log" 2>&1; then
        got="$try"
        break
      fi
      rm -rf "$tmp/src/$src"-[0-9]* "$tmp/src/$src"_*
    done
    if [ -z "$got" ]; then
      # The archive may lack a package's Debian part while it serves the
      # upstream tarball its .dsc names (checked by apt against that .dsc).
      (cd "$tmp/src" && apt-get "${apt[@]}" -qq --download-only source "$src=$v") >>"$tmp/fetch.log" 2>&1 || true
      local orig
      orig="$(find "$tmp/src" -maxdepth 1 -name "${src}_*.orig.tar.*" | head -n1)"
      [ -n "$orig" ] || { tail -n 20 "$tmp/fetch.log" >&2; exit 1; }
      say "$src: no Debian part to be had; building its upstream tarball $(basename "$orig")"
      tar -xf "$orig" -C "$tmp/src"
      got="$v"
    fi
    [ "$got" = "$v" ] || say "$src $v cannot be fetched from the archive; using $got"
  done
  rm -rf "$tmp/apt"
  mv "$tmp/src" "$SRC"
  rm -rf "$tmp"
}
(
  exec 8>"$CACHE_ROOT/src.lock"
  flock 8
  [ -d "$SRC" ] || fetch_sources
)
srcdir() { find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n1; }

# --- Build: out of the source tree, so both targets share one unpacked copy. ---
WORK="$CACHE_ROOT/work-$TARGET-$key"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX/licenses"

CM=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX"
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-O2 "${CM_TARGET[@]}")
cmake_lib() {  # name srcdir args...
  local name="$1" dir="$2"
  shift 2
  say "building $name"
  "${CMAKE[@]}" -S "$dir" -B "$WORK/build-$name" "${CM[@]}" "$@" >"$WORK/$name.log" 2>&1 ||
    { tail -n 40 "$WORK/$name.log" >&2; exit 1; }
  { cmake --build "$WORK/build-$name" -j"$JOBS" && cmake --install "$WORK/build-$name"; } >>"$WORK/$name.log" 2>&1 ||
    { tail -n 40 "$WORK/$name.log" >&2; exit 1; }
  # An upstream tarball alone has its own licence file instead of Debian's.
  if [ -f "$dir/debian/copyright" ]; then cp "$dir/debian/copyright" "$PREFIX/licenses/$name.txt"
  else cp "$dir/COPYING" "$PREFIX/licenses/$name.txt"; fi
}

if [ "$TARGET" = native ]; then
  cmake_lib sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OGG=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
  # Without HarfBuzz, as the browser's and Windows' builds are: Japanese text
  # needs no shaping, and HarfBuzz brings GLib's libraries with it.
  cmake_lib sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
  BUILT=(SDL2_mixer SDL2_ttf)
else
SDL_TARGET=(-DSDL_PTHREADS=OFF -DSDL_THREADS=OFF)
[ "$TARGET" = win64 ] && SDL_TARGET=()
SDL_SRC="$(srcdir libsdl2)"
if [ "${#SDL_PATCHES[@]}" -gt 0 ]; then
  # Patched in a copy: the unpacked source is shared with the other targets.
  cp -a "$SDL_SRC" "$WORK/libsdl2-src"
  SDL_SRC="$WORK/libsdl2-src"
  for p in "${SDL_PATCHES[@]}"; do
    # A patch made for another version of SDL2 is left out: the game runs
    # the same without it, only slower.
    if patch -d "$SDL_SRC" -p1 -s -f --dry-run <"$p" >/dev/null 2>&1; then
      patch -d "$SDL_SRC" -p1 -s -f <"$p"
    else
      say "$(basename "$p") does not apply to this SDL2; building it unpatched"
    fi
  done
fi
cmake_lib sdl2 "$SDL_SRC" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF "${SDL_TARGET[@]}"

cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON

cmake_lib sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

cmake_lib sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a"

cmake_lib sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_OGG=ON -DSDL2MIXER_OGG_STB=ON -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF

# The transfer's QR codes; the library alone, without its PNG-writing tool.
cmake_lib qrencode "$(srcdir qrencode)" -DWITH_TOOLS=NO -DWITH_TESTS=NO -DWITHOUT_PNG=ON

say "building libcrypto"
# The game only ciphers its save (AES); the rest of libcrypto is left out,
# which shortens its build.
SSL_UNUSED=(no-aria no-bf no-blake2 no-camellia no-cast no-chacha no-poly1305 no-cms no-comp no-ct no-des no-dh
            no-dsa no-ec no-ec2m no-gost no-idea no-md4 no-mdc2 no-ocb no-ocsp no-rc2 no-rc4 no-rc5 no-rmd160
            no-scrypt no-seed no-siphash no-siv no-sm2 no-sm3 no-sm4 no-srp no-srtp no-ts no-whirlpool no-sock
            no-ssl no-tls no-dtls no-psk no-cmp no-legacy no-deprecated no-autoload-config no-rfc3779
            no-multiblock no-padlockeng no-capieng)
case "$TARGET" in
  web) SSL=(linux-generic32 no-threads no-afalgeng no-secure-memory); SSL_ENV=(CC=emcc AR=emar RANLIB=emranlib) ;;
  win64) SSL=(mingw64 --cross-compile-prefix="$MINGW-"); SSL_ENV=(CC=gcc-posix) ;;
esac
(
  set -e
  mkdir -p "$WORK/build-openssl"
  cd "$WORK/build-openssl"
  env "${SSL_ENV[@]}" CFLAGS=-O2 perl "$(srcdir openssl)/Configure" "${SSL[@]}" no-asm no-shared no-dso \
    no-engine no-tests no-ui-console "${SSL_UNUSED[@]}" --prefix="$PREFIX" --libdir=lib
  make -j"$JOBS" build_generated
  make -j"$JOBS" libcrypto.a
  mkdir -p "$PREFIX/lib" "$PREFIX/include/openssl"
  cp libcrypto.a "$PREFIX/lib/"
  cp -r "$(srcdir openssl)/include/openssl/." include/openssl/. "$PREFIX/include/openssl/"
) >"$WORK/openssl.log" 2>&1 || { tail -n 40 "$WORK/openssl.log" >&2; exit 1; }
cp "$(srcdir openssl)/debian/copyright" "$PREFIX/licenses/openssl.txt"
BUILT=(SDL2 SDL2_image SDL2_ttf SDL2_mixer freetype crypto qrencode)
fi
for lib in "${BUILT[@]}"; do
  [ -f "$PREFIX/lib/lib$lib.a" ] || { say "lib$lib.a was not built"; exit 1; }
done

{ printf 'target: %s\nwanted:\n%s%s\nunpacked:\n' "$TARGET" "$versions" "$toolchain"; ls "$SRC"/*.dsc | xargs -n1 basename; } \
  >"$PREFIX/versions.txt"
echo "built in $(( $(date +%s) - start )) s with -j$JOBS" >>"$PREFIX/versions.txt"
touch "$PREFIX/.complete"
rm -rf "$WORK"
# Older builds of this target (other versions, recipe or tool chain) are
# no longer used.
find "$CACHE_ROOT" -mindepth 1 -maxdepth 1 -type d -regextype posix-extended \
  -regex ".*/$TARGET-[0-9a-f]{16}" ! -path "$PREFIX" -exec rm -rf {} +
# Sources of other versions: every target takes the installed versions. The
# desktop's own source folder is only needed while its libraries build.
case "$SRC" in
  */src-native-*) rm -rf "$SRC" ;;
  *) find "$CACHE_ROOT" -mindepth 1 -maxdepth 1 -type d -regextype posix-extended \
       -regex ".*/src-(native-)?[0-9a-f]{16}" ! -path "$SRC" -exec rm -rf {} + ;;
esac
echo "$PREFIX"
