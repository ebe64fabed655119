#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Only missing packages are installed; nothing happens when all are present.
set -euo pipefail

PACKAGES=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libssl-dev openssl nlohmann-json3-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin
  fonts-ipafont-gothic fontconfig
  fonts-dejavu-core desktop-file-utils appstream  # tests: a Latin-only font, the metadata validators
  clang libclang-rt-14-dev
  # the browser build (scripts/web.sh) and its test in a real browser
  emscripten python3-fonttools dpkg-dev chromium pngquant sox libsox-fmt-base brotli  # sox: OGG sounds for the page; brotli: precompressed files
)
# Any node will do for the browser test; Debian's only when there is none.
command -v node >/dev/null || PACKAGES+=(nodejs)
command -v npm >/dev/null || PACKAGES+=(npm)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

npm_packages() {
  # The browser test's driver and page audit, at the versions in its package-lock.json.
  local dir
  dir="$(cd "$(dirname "$0")/../web/test" && pwd)"
  if [ ! -d "$dir/node_modules/playwright-core" ] || [ ! -d "$dir/node_modules/lighthouse" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  npm_packages
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
npm_packages
