#!/bin/bash
# The Debian package, built by CPack into a temporary folder: named
# quillbox_<version>_<architecture>.deb, it installs under /usr alone what a
# desktop installation holds (the menu entry starting /usr/bin/quillbox), its
# program stripped, and depends on the libraries it links and on xdg-utils.
# Lintian, when installed, finds neither error nor warning in it.
set -u
BUILD=${1:?usage: bash package.sh path/to/build version}
VERSION=${2:?usage: bash package.sh path/to/build version}
source "$(dirname "$0")/installlib.sh"
OUT=$(mktemp -d "${TMPDIR:-/tmp}/quillbox-package.XXXXXX") || exit 1
trap 'rm -rf "$OUT"' EXIT

cpack --config "$BUILD/CPackConfig.cmake" -B "$OUT" >"$OUT/cpack.log" 2>&1 || fail "cpack failed: $(cat "$OUT/cpack.log")"
deb=$OUT/quillbox_${VERSION}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(cd "$OUT" && ls -- *.deb 2>&1)"

[ "$(dpkg-deb -f "$deb" Package)" = quillbox ] || fail "the package is not named quillbox"
[ "$(dpkg-deb -f "$deb" Version)" = "$VERSION" ] || fail "the package's version is not $VERSION"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in xdg-utils libqt6widgets6 libc6; do
    [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "the package does not depend on $needed: $depends"
done

# Every entry under /usr, owned by root.
listing=$(dpkg-deb -c "$deb") || fail "dpkg-deb cannot list the package"
outside=$(awk '$6 != "./" && $6 !~ /^\.\/usr\// { print $6 }' <<<"$listing")
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"
owners=$(awk '$2 != "root/root" { print $2, $6 }' <<<"$listing")
[ -z "$owners" ] || fail "files not owned by root: $owners"

dpkg-deb -x "$deb" "$OUT/root" || fail "dpkg-deb cannot unpack the package"
check_installation "$OUT/root" /usr
[[ $(file -b "$OUT/root/usr/bin/quillbox") == *", stripped"* ]] || fail "usr/bin/quillbox is not stripped"

if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" >"$OUT/lintian.log" 2>&1 ||
        fail "lintian finds fault with the package: $(grep -v 'root privileges' "$OUT/lintian.log")"
fi

echo "PASS: package"
