#!/bin/bash
# A fresh `cmake --install` into a temporary prefix gives a desktop program:
# the binary, a valid .desktop file that starts it by its installed path,
# the icon in the hicolor theme, the help text and the First Aid picture.
set -u
BUILD=${1:?usage: bash install.sh path/to/build}
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
PREFIX=$(mktemp -d "${TMPDIR:-/tmp}/quillbox-install.XXXXXX") || exit 1
trap 'rm -rf "$PREFIX"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$BUILD" --prefix "$PREFIX" >"$PREFIX/install.log" 2>&1 || fail "cmake --install failed: $(cat "$PREFIX/install.log")"

[ -x "$PREFIX/bin/quillbox" ] || fail "no executable bin/quillbox"

desktop=$PREFIX/share/applications/quillbox.desktop
[ -f "$desktop" ] || fail "no share/applications/quillbox.desktop"
desktop-file-validate "$desktop" || fail "quillbox.desktop is not valid"
grep -qx "Exec=$PREFIX/bin/quillbox %u" "$desktop" || fail "quillbox.desktop does not start $PREFIX/bin/quillbox: $(grep ^Exec= "$desktop")"
grep -qx 'MimeType=x-scheme-handler/quillbox;' "$desktop" || fail "quillbox.desktop does not take quillbox: links"
grep -qx 'Icon=quillbox' "$desktop" || fail "quillbox.desktop names no icon 'quillbox'"

icon=$PREFIX/share/icons/hicolor/32x32/apps/quillbox.png
[ -f "$icon" ] || fail "no 32x32 icon in the hicolor theme"
# The PNG signature, then the width and height of its header.
[ "$(head -c 24 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a0000000d494844520000002000000020 ] ||
    fail "the icon is not a 32 x 32 PNG"

help=$PREFIX/share/quillbox/quillboxh.txt
cmp -s "$help" "$SOURCE/resources/quillboxh.txt" || fail "share/quillbox/quillboxh.txt is not the project's help text"
[ -s "$help" ] || fail "the help text is empty"
# Every line ends with CR LF, and the text is Windows-1252.
LC_ALL=C grep -qv $'\r$' "$help" && fail "a line of the help text does not end with CR LF"
[ "$(tail -c 2 "$help" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "the help text does not end with CR LF"
iconv -f WINDOWS-1252 -t UTF-8 "$help" >/dev/null || fail "the help text is not Windows-1252"

picture=$PREFIX/share/quillbox/firstaid.gif
[ "$(head -c 4 "$picture")" = GIF8 ] || fail "share/quillbox/firstaid.gif is not a GIF picture"

echo "PASS: install"
