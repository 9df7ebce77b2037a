#!/bin/bash
# Draws the program's icon in the sizes menus and panels ask for, from its
# scalable picture, into the hicolor theme's folders under resources/icons.
# Run it again whenever quillbox.svg changes:
#
#     bash resources/icons.sh
#
# Needs rsvg-convert (Debian's librsvg2-bin). The 32 x 32 icon is the
# hand-drawn resources/quillbox.png (resources/draw.py), not drawn here.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
THEME=$HERE/icons/hicolor
for size in 16 22 24 48 64 128 256; do
    mkdir -p "$THEME/${size}x$size/apps"
    rsvg-convert --width "$size" --height "$size" "$THEME/scalable/apps/quillbox.svg" \
        --output "$THEME/${size}x$size/apps/quillbox.png"
done
