#!/usr/bin/env bash
# Installs the Debian packages that one or more purposes need, and nothing more:
#   bash scripts/setup.sh [PURPOSE...]
#     play     build and play the game (scripts/run.sh)
#     test     the test programs, the sanitizer build and the fuzzers
#     browser  the browser build and its test in a real browser (scripts/web.sh)
#     deb      the Debian package and its checks (scripts/deb.sh)
#     windows  the Windows build and its test under Wine (scripts/windows.sh)
# Without a purpose, everything. Every purpose builds the game, so each brings
# what playing needs. Only missing packages are installed; nothing happens
# when all are present. A new purpose is one more list and one more case below.
set -euo pipefail
cd "$(dirname "$0")/.."

PLAY=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libssl-dev openssl nlohmann-json3-dev libfontconfig-dev libqrencode-dev
  librsvg2-bin
  fonts-ipafont-gothic fontconfig
  dpkg-dev  # the Debian source packages of the game's own SDL2_mixer and SDL2_ttf (scripts/native-libs.sh)
)
TEST=(
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core desktop-file-utils appstream  # a Latin-only font, the metadata validators
  clang libclang-rt-14-dev                        # the sanitizer build and the fuzzers
  xvfb xauth x11-utils openbox                    # a real X display with a window manager's frame
  libxtst-dev                                     # real clicks for the benchmark's window rows
  zbar-tools                                      # the transfer QR code read back from a screenshot
)
BROWSER=(
  emscripten python3-fonttools dpkg-dev chromium pngquant sox libsox-fmt-base  # sox: OGG sounds for the page
  brotli  # the page's precompressed files
)
WINDOWS=(
  # --- Windows build (scripts/windows.sh) and its test under Wine ---
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis wine wine64
  dpkg-dev  # the libraries' Debian source packages
  # --- end of the Windows block ---
)
# Any node will do for the browser test; Debian's only when there is none.
command -v node >/dev/null || BROWSER+=(nodejs)
command -v npm >/dev/null || BROWSER+=(npm)
DEB=(
  build-essential debhelper dpkg-dev lintian  # build-essential: dpkg-buildpackage checks for it
  desktop-file-utils appstream  # the installed metadata's validators
)

purposes=("$@")
[ ${#purposes[@]} -gt 0 ] || purposes=(play test browser deb windows)

wanted=("${PLAY[@]}")
npm=0
for purpose in "${purposes[@]}"; do
  case "$purpose" in
    play) ;;
    test) wanted+=("${TEST[@]}") ;;
    browser) wanted+=("${BROWSER[@]}"); npm=1 ;;
    deb) wanted+=("${DEB[@]}") ;;
    windows) wanted+=("${WINDOWS[@]}") ;;
    *)
      echo "setup.sh: unknown purpose '$purpose' (play, test, browser, deb, windows)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    case " ${missing[*]-} " in *" $p "*) ;; *) missing+=("$p") ;; esac
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
  else
    SUDO=(sudo)
  fi
  # Another install (an unattended upgrade, a second set-up) may hold apt's
  # lock for a while: wait for it instead of failing.
  lock=(-o DPkg::Lock::Timeout=1800)
  "${SUDO[@]+"${SUDO[@]}"}" apt-get "${lock[@]}" update -qq
  "${SUDO[@]+"${SUDO[@]}"}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y --no-install-recommends "${missing[@]}"
fi

# The browser test's driver and page audit, at the versions in its package-lock.json.
if [ "$npm" = 1 ] && { [ ! -d web/test/node_modules/playwright-core ] || [ ! -d web/test/node_modules/lighthouse ]; }; then
  # One of the audit's own packages asks for the "latest" tag of two others;
  # newer npm takes a tag that has moved since the lock was made for a lock out
  # of step and refuses. Then an install that starts from the lock and writes
  # nothing back fetches only what moved.
  (cd web/test && { npm ci --no-audit --no-fund --loglevel=error 2> /dev/null ||
                    npm install --no-save --no-audit --no-fund --loglevel=error; })
fi
