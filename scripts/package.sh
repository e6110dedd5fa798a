#!/bin/sh
# Builds the Debian source and binary packages the way a maintainer does
# (dpkg-buildpackage), from a clean export of the repository's last commit,
# so that no build folder of the working tree and no uncommitted change gets
# in. The upstream tarball is the release's tree without debian/: the tag
# v<version> where the release is tagged, the last commit until then. Then
# lintian must find no error and no warning, the package must hold the
# program, its desktop entry, catalogue entry and icons, and the program
# unpacked from it must answer --version and fill a fresh data folder on its
# first start.
# The tests do not run in this build (nocheck): ./test runs them.
# Usage: scripts/package.sh [folder for the .deb]   (default: build-deb/)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/common.sh"
out=$(mkdir -p "${1:-$ROOT/build-deb}" && cd "${1:-$ROOT/build-deb}" && pwd)
install_missing $BUILD_PACKAGES debhelper dpkg-dev fakeroot lintian git

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
app=
cleanup() {
    if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/export"
git -C "$ROOT" archive --format=tar HEAD | tar -x -C "$work/export"
version=$(sed -n 's/^project(Tavolin VERSION \([^ )]*\).*/\1/p' "$work/export/CMakeLists.txt")
id=$(sed -n 's/^set(TAVOLIN_APP_ID \([^ )]*\))/\1/p' "$work/export/CMakeLists.txt")
[ -n "$version" ] && [ -n "$id" ] || fail "no version or application id in CMakeLists.txt"
src="$work/tavolin-$version"
mv "$work/export" "$src"
cd "$src"
# The package's version is the upstream version and a Debian revision.
logged=$(dpkg-parsechangelog -S Version)
[ "${logged%-*}" = "$version" ] && [ "${logged%-*}" != "$logged" ] ||
    fail "debian/changelog is at $logged, CMakeLists.txt at $version: add a changelog entry $version-1"
arch=$(dpkg-architecture -qDEB_HOST_ARCH)

# The upstream tarball, made the same way byte for byte each time (git
# archive stamps the commit's time; gzip -n leaves out its own).
upstream=HEAD
git -C "$ROOT" rev-parse -q --verify "refs/tags/v$version" > /dev/null && upstream="v$version"
git -C "$ROOT" archive --format=tar --prefix="tavolin-$version/" "$upstream" -- . ':(exclude)debian' |
    gzip -n -9 > "$work/tavolin_$version.orig.tar.gz"

# The build dependencies the package itself declares, without the tests'.
dpkg-checkbuilddeps -P nocheck || fail "build dependencies missing (see above)"
echo "Building tavolin_${logged}_$arch.deb from $(git -C "$ROOT" rev-parse --short HEAD), upstream $upstream"
# A change of the upstream files after the tag stops dpkg-source: it needs
# a new upstream version, not a Debian revision.
DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" \
    dpkg-buildpackage -us -uc --build-profiles=nocheck > "$work/build.log" 2>&1 ||
    { tail -n 60 "$work/build.log"; fail "dpkg-buildpackage"; }
deb="$work/tavolin_${logged}_$arch.deb"
[ -f "$deb" ] || fail "no $(basename "$deb")"

# Info tags are shown; an error or a warning fails. The source package is
# checked with the binary one.
lintian --info --fail-on error,warning "$work/tavolin_${logged}_$arch.changes" ||
    fail "lintian"

# What a desktop needs, as cmake --install lays it out, under /usr.
dpkg-deb -c "$deb" > "$work/contents"
awk '{ print $6 }' "$work/contents" > "$work/paths"
{
    echo "./usr/bin/tavolin"
    echo "./usr/share/applications/$id.desktop"
    echo "./usr/share/metainfo/$id.metainfo.xml"
    for size in 16 24 32 48 64 128 256; do
        echo "./usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
} > "$work/expected"
while read -r path; do
    grep -qxF "$path" "$work/paths" || fail "$path is not in the package"
done < "$work/expected"
grep -q '^-rwxr-xr-x .* \./usr/bin/tavolin$' "$work/contents" || fail "usr/bin/tavolin is not executable"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends" | grep -q "libqt6widgets6" || fail "no dependency on Qt's libraries: $depends"

# The program as unpacked from the package answers on the terminal, and,
# started on an empty home, fills its data folder from its built-in defaults.
dpkg-deb -x "$deb" "$work/root"
answer=$(env -u DISPLAY "$work/root/usr/bin/tavolin" --version) || fail "tavolin --version"
[ "$answer" = "Tavolin $version" ] || fail "tavolin --version says $answer"
mkdir "$work/home"
data="$work/home/.local/share/Tavolin"
(cd "$work/home" && exec env -u XDG_DATA_HOME HOME="$work/home" QT_QPA_PLATFORM=offscreen \
    "$work/root/usr/bin/tavolin") > "$work/run.log" 2>&1 &
app=$!
tries=0
until [ -s "$data/Tavolin.ini" ] && [ -s "$data/Tavolin_ENG.txt" ] && [ -s "$data/Tavolin_GER.txt" ] &&
    [ -s "$data/Projects/Default.Project" ]; do
    kill -0 "$app" 2>/dev/null || { cat "$work/run.log"; fail "the packaged program ended"; }
    tries=$((tries + 1))
    [ $tries -le 200 ] || fail "no data folder at $data"
    sleep 0.1
done
kill "$app"
wait "$app" 2>/dev/null || true
app=

cp "$work"/tavolin*_"${logged}"_"$arch".deb "$work/tavolin_${logged}_$arch.changes" \
    "$work/tavolin_${logged}_$arch.buildinfo" "$work/tavolin_$version.orig.tar.gz" \
    "$work/tavolin_$logged.dsc" "$work/tavolin_$logged.debian.tar.xz" "$out/"
echo "package: $out/$(basename "$deb") ($(grep -c '^-' "$work/contents") files; Depends: $depends)"
