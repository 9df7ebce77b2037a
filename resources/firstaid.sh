#!/bin/bash
# Draws resources/firstaid.gif, the First Aid picture: the real main window
# and Target window, taken from a private X display, with their parts named.
# Run it again whenever the windows change:
#
#     bash resources/firstaid.sh build/quillbox
#
# Needs what the end-to-end tests need, and ImageMagick (import, convert).
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../tests/e2elib.sh"

for tool in import convert; do
    command -v "$tool" >/dev/null || fail "$tool (ImageMagick) is not installed"
done

# Twips per pixel at the display's 96 dots per inch.
TPP=15
OUT=$HERE/firstaid.gif
WIDTH=636
HEIGHT=416

# A window's picture, once two takes in a row agree: it has been painted.
capture() {
    import -window "$1" "$E2E_ROOT/$2.new.png" 2>/dev/null || return 1
    if [ -f "$E2E_ROOT/$2.png" ] && cmp -s <(convert "$E2E_ROOT/$2.png" rgb:-) <(convert "$E2E_ROOT/$2.new.png" rgb:-); then
        return 0
    fi
    mv "$E2E_ROOT/$2.new.png" "$E2E_ROOT/$2.png"
    return 1
}

start_session
preset_settings xPos=1500 yPos=1500 Width=4470 Height=4800 wState=0 xTg=12000 yTg=9000 \
    NbCat=3 Cat0=Web Cat1=Mail Cat2=Files CurCat=0
mkdir -p "$DATA_FOLDER"
# Rows top to bottom are the records from the last one on disk.
{
    string_item 'ftp.example.org'; string_item 'Mirror of the manuals'
    string_item 'news@example.org'; string_item 'Newsletter'
    string_item 'https://www.example.com/recipes'; string_item 'Recipes to try'
    string_item 'https://www.example.org/'; string_item 'My home page'
} >"$DATA_FOLDER/Cat0.dat"

start_quillbox quillbox
wait_for_windows
wait_until 20 "the main window was not framed" framed "$MAIN"
wait_until 20 "the Target window was not framed" framed "$TARGET"
wait_until 30 "the main window did not settle" capture "$MAIN" main
wait_until 30 "the Target window did not settle" capture "$TARGET" target

# Where the main window's parts are, in its client area, from its layout.
outer_geometry "$MAIN"
W=$CLIENT_W
H_TWIPS=$((OUTER_H * TPP))
NOTE_TWIPS=495
LIST_TOP=26
LIST_H=$(((H_TWIPS - NOTE_TWIPS - 390 - 990) / TPP))
BAR_TOP=$((LIST_TOP + LIST_H))
NOTE_TOP=$((BAR_TOP + 4))
TOOLBAR_TOP=$(((H_TWIPS - 890) / TPP))
# The middle of the Misc. button: the toolbar's left edge, its border, six
# buttons of 25 pixels, half a button.
MISC_X=$((300 / TPP + 2 + 6 * 25 + 12))

MX=16 MY=52            # the main window's place in the picture
TX=584 TY=6            # the Target window's
LX=$((MX + W + 30))    # where the names of the main window's parts start

# name|x|y|line from x|point x|point y[|bend x]: a name, and a line from
# beside it to the part it names; with a bend, the line runs level to the
# bend first and then straight to the part, to pass around what lies between.
labels=(
    "Category: click = next one, right-click = menu|$LX|$((MY + 12))|$((LX - 6))|$((MX + 20))|$((MY + 12))"
    "Choose the category to show|$LX|$((MY + 34))|$((LX - 6))|$((MX + W - 40))|$((MY + 12))"
    "Links: double-click opens, right-click = menu|$LX|$((MY + 70))|$((LX - 6))|$((MX + W / 2))|$((MY + LIST_TOP + LIST_H / 2))"
    "Drag the bar to size the note|$LX|$((MY + BAR_TOP + 2))|$((LX - 6))|$((MX + W - 30))|$((MY + BAR_TOP + 2))"
    "The note of the selected link|$LX|$((MY + NOTE_TOP + 26))|$((LX - 6))|$((MX + W - 60))|$((MY + NOTE_TOP + 16))"
    "Toolbar; its Misc. button = the main menu|$LX|$((MY + TOOLBAR_TOP + 34))|$((LX - 6))|$((MX + MISC_X))|$((MY + TOOLBAR_TOP + 13))"
    "Favorites on / off|$LX|$((MY + TOOLBAR_TOP + 58))|$((LX - 6))|$((MX + 8))|$((MY + TOOLBAR_TOP + 13))|$((MX + 8))"
    "Target: drop links here, double-click pastes|352|$((TY + 30))|$((TX - 12))|$((TX + 12))|$((TY + 26))"
)

draw=()
for label in "${labels[@]}"; do
    IFS='|' read -r text x y from px py bend <<<"$label"
    path="$from,$((y - 4)) ${bend:+$bend,$((y - 4)) }$px,$py"
    draw+=(-stroke '#c00000' -strokewidth 1 -fill none -draw "polyline $path"
           -draw "fill #c00000 circle $px,$py $((px + 2)),$py"
           -stroke none -fill black -annotate "+$x+$y" "$text")
done

convert -size "${WIDTH}x${HEIGHT}" xc:'#fffff0' \
    -font DejaVu-Sans-Bold -pointsize 15 -fill black -annotate +16+26 'Quillbox and its parts' \
    "$E2E_ROOT/main.png" -geometry "+$MX+$MY" -composite \
    "$E2E_ROOT/target.png" -geometry "+$TX+$TY" -composite \
    -font DejaVu-Sans -pointsize 10 "${draw[@]}" \
    -fill black -annotate "+16+$((HEIGHT - 12))" 'Right-click the tray icon for the main menu; click it to show the main window again.' \
    -colors 64 "$OUT" || fail "convert could not draw $OUT"
echo "Wrote $OUT"
pass
