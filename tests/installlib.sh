# Shared by tests/install.sh and tests/package.sh, which source it: what a
# complete installation of Quillbox holds, wherever it was put.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The sizes the icon comes in, beside its scalable picture.
ICON_SIZES=(16 22 24 32 48 64 128 256)

# check_installation ROOT PREFIX: the files of an installation into PREFIX,
# found under ROOT (empty, or where a package was unpacked). The menu entry
# must start PREFIX/bin/quillbox, the path the program has once installed.
check_installation() {
    local root=$1 prefix=$2
    local files=$root$prefix
    local project
    project=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

    [ -x "$files/bin/quillbox" ] || fail "no executable bin/quillbox"

    local desktop=$files/share/applications/quillbox.desktop
    [ -f "$desktop" ] || fail "no share/applications/quillbox.desktop"
    # No error, warning or hint: one main category, nothing deprecated.
    local verdict
    verdict=$(desktop-file-validate "$desktop" 2>&1) || fail "quillbox.desktop is not valid: $verdict"
    [ -z "$verdict" ] || fail "desktop-file-validate finds fault with quillbox.desktop: $verdict"
    grep -qx "Exec=$prefix/bin/quillbox %u" "$desktop" || fail "quillbox.desktop does not start $prefix/bin/quillbox: $(grep ^Exec= "$desktop")"
    grep -qx 'MimeType=x-scheme-handler/quillbox;' "$desktop" || fail "quillbox.desktop does not take quillbox: links"
    grep -qx 'Icon=quillbox' "$desktop" || fail "quillbox.desktop names no icon 'quillbox'"

    local size icon header
    for size in "${ICON_SIZES[@]}"; do
        icon=$files/share/icons/hicolor/${size}x$size/apps/quillbox.png
        [ -f "$icon" ] || fail "no ${size}x$size icon in the hicolor theme"
        # The PNG signature, then the width and height of its header.
        header=$(head -c 24 "$icon" | od -An -tx1 | tr -d ' \n')
        [ "$header" = "89504e470d0a1a0a0000000d49484452$(printf '%08x%08x' "$size" "$size")" ] ||
            fail "the ${size}x$size icon is not a $size x $size PNG"
    done
    # The one the program carries, so menu and window show the same picture.
    cmp -s "$files/share/icons/hicolor/32x32/apps/quillbox.png" "$project/resources/quillbox.png" ||
        fail "the 32x32 icon is not the program's own"
    icon=$files/share/icons/hicolor/scalable/apps/quillbox.svg
    [ "$(file -b --mime-type "$icon" 2>&1)" = image/svg+xml ] || fail "no scalable icon (SVG) in the hicolor theme"

    local help=$files/share/quillbox/quillboxh.txt
    cmp -s "$help" "$project/resources/quillboxh.txt" || fail "share/quillbox/quillboxh.txt is not the project's help text"
    [ -s "$help" ] || fail "the help text is empty"
    # Every line ends with CR LF, and the text is Windows-1252.
    LC_ALL=C grep -qv $'\r$' "$help" && fail "a line of the help text does not end with CR LF"
    [ "$(tail -c 2 "$help" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "the help text does not end with CR LF"
    iconv -f WINDOWS-1252 -t UTF-8 "$help" >/dev/null || fail "the help text is not Windows-1252"

    local picture=$files/share/quillbox/firstaid.gif
    [ "$(head -c 4 "$picture")" = GIF8 ] || fail "share/quillbox/firstaid.gif is not a GIF picture"

    local manual=$files/share/man/man1/quillbox.1.gz
    zcat "$manual" 2>/dev/null | grep -q '^\.TH QUILLBOX 1 ' || fail "no manual page share/man/man1/quillbox.1.gz"
    [ -s "$files/share/doc/quillbox/copyright" ] || fail "no share/doc/quillbox/copyright"
    zcat "$files/share/doc/quillbox/changelog.gz" 2>/dev/null | head -1 | grep -q '^quillbox (' ||
        fail "no changelog share/doc/quillbox/changelog.gz"
}
