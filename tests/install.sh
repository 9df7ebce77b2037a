#!/bin/bash
# A fresh `cmake --install` into a temporary prefix gives a desktop program:
# the binary, a clean .desktop file that starts it by its installed path,
# the icon in every size of the hicolor theme, the help text, the First Aid
# picture and the manual page.
set -u
BUILD=${1:?usage: bash install.sh path/to/build}
source "$(dirname "$0")/installlib.sh"
PREFIX=$(mktemp -d "${TMPDIR:-/tmp}/quillbox-install.XXXXXX") || exit 1
trap 'rm -rf "$PREFIX"' EXIT

cmake --install "$BUILD" --prefix "$PREFIX" >"$PREFIX/install.log" 2>&1 || fail "cmake --install failed: $(cat "$PREFIX/install.log")"
check_installation "" "$PREFIX"

echo "PASS: install"
