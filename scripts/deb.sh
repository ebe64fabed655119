#!/usr/bin/env bash
# Builds the Debian package from a clean copy of the tree:
#   bash scripts/deb.sh           build-deb/kelbo_<version>_<arch>.deb (+ -dbgsym, .buildinfo, .changes)
#   bash scripts/deb.sh --check   the same, then the package's checks (part of the test command):
#                                 a second build compared byte for byte, lintian, the installed
#                                 metadata's validators, and the extracted game played as a
#                                 normal user with a fresh HOME
# The source tree is only read: the copy is the files git knows (committed or
# not, ignored ones left out) under build-deb/work/.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "usage: bash scripts/deb.sh [--check]" >&2; exit 2 ;;
esac

bash scripts/setup.sh deb
version="$(dpkg-parsechangelog -l debian/changelog -S Version)"
arch="$(dpkg-architecture -q DEB_HOST_ARCH)"
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8
out="$PWD/build-deb"
work="$out/work"
src="$work/kelbo-$version"

# The tree is taken once, so that both builds of --check see the same files
# even when the tree is edited meanwhile.
snapshot="$out/source.tar"
take_tree() {
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf "$snapshot"
}
copy_tree() {
  rm -rf "$work"
  mkdir -p "$src"
  tar -xf "$snapshot" -C "$src"
}

# The build must not need the network: where a namespace can be made, it has none.
offline=()
if unshare --net true 2> /dev/null; then offline=(unshare --net); fi

# One package build into $work; prints nothing but dpkg-buildpackage's log on failure.
build_once() {
  copy_tree
  local log="$work/build.log"
  if ! (cd "$src" && "${offline[@]+"${offline[@]}"}" dpkg-buildpackage -b -us -uc -j"$jobs") > "$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "deb: dpkg-buildpackage failed (whole log: $log)" >&2
    exit 1
  fi
}

mkdir -p "$out"
rm -f "$out"/kelbo_* "$out"/kelbo-dbgsym_*
take_tree
build_once
mv "$work"/kelbo_* "$work"/kelbo-dbgsym_* "$out"/
deb="$out/kelbo_${version}_${arch}.deb"
changes="$out/kelbo_${version}_${arch}.changes"
[ -f "$deb" ] || { echo "deb: no $deb" >&2; exit 1; }
echo "deb: $deb ($(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB)"
[ "$check" = 1 ] || exit 0

failed=0
fail() { echo "deb check FAILED: $*" >&2; failed=1; }

# Reproducible: a second build from a fresh copy at the same path gives the same bytes.
build_once
for f in "$out"/kelbo_*.deb "$out"/kelbo-dbgsym_*.deb; do
  cmp "$f" "$work/$(basename "$f")" || fail "$(basename "$f") differs between two builds"
done

echo "deb: lintian"
lintian --fail-on error,warning --info --pedantic --display-experimental "$changes" || fail "lintian"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
chmod 755 "$root"
dpkg-deb -x "$deb" "$root/sys"
desktop-file-validate "$root"/sys/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate "$root"/sys/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"

# Played as a normal user with a fresh HOME: the assets come from the extracted
# share/games/kelbo, the save lands under that HOME.
home="$root/home"
mkdir -p "$home"
printf 'await TOP 6\npress ButtonStart\nawait KELBO 3\npress ButtonL\nframes 2\ndump\n' > "$root/play.txt"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  # A system whose root folder other users cannot enter (some freshly unpacked
  # chroots) cannot run anything as another user: there it is played as root.
  if setpriv --reuid=65534 --regid=65534 --clear-groups /bin/true 2> /dev/null; then
    chown 65534:65534 "$home"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  else
    echo "deb check: no other user can run programs on this system; the extracted game is played as root"
  fi
fi
play() {
  "${as_user[@]+"${as_user[@]}"}" env -i PATH=/usr/bin:/bin HOME="$home" SDL_AUDIODRIVER=dummy \
    "$root/sys/usr/games/kelbo" "$@"
}
if dump="$(play --headless --seed 3 --script "$root/play.txt" 2> "$root/err.txt")"; then
  grep -q '"scene":"KELBO"' <<< "$dump" || fail "the extracted game did not reach the raising screen: $dump"
  [ -s "$home/.local/share/kelbo/kelbo/SaveData/player1.dat" ] || fail "no save under the fresh HOME"
else
  fail "the extracted game failed: $(cat "$root/err.txt")"
fi
[ "$(play --version)" = "kelbo ${version%%-*}" ] || fail "kelbo --version does not say ${version%%-*}"
mv "$root/sys/usr/share/games/kelbo" "$root/aside"
play --headless --script "$root/play.txt" > /dev/null 2> "$root/err.txt" && fail "the game started without its assets"
grep -q "$root/sys/usr/share/games/kelbo" "$root/err.txt" || fail "the game looked elsewhere: $(cat "$root/err.txt")"

[ "$failed" = 0 ] || exit 1
echo "deb: the package builds reproducibly, is lintian-clean and plays"
