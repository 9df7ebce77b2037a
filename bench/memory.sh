#!/bin/bash
# Peak memory: Quillbox with 20 full categories (32,767 entries each) on a
# desktop like a user's (Xvfb, openbox, trayer, private HOME and XDG
# folders) searches every category for a text that only the last row of
# the last category holds, then opens the Link & Note dialog ("Add a new
# &Link") and a link kept in another category is typed into it. Once the
# dialog says where the link is kept, the process's peak resident memory
# (VmHWM) is printed beside its limit.
#
# usage: bash bench/memory.sh path/to/quillbox

set -u

LIMIT_MB=50
QUILLBOX=${1:-}
if [ -z "$QUILLBOX" ] || [ ! -x "$QUILLBOX" ]; then
    echo "usage: bash $0 path/to/quillbox" >&2
    exit 2
fi
for tool in import convert identify; do
    command -v "$tool" >/dev/null || { echo "$0: $tool (ImageMagick) is not installed" >&2; exit 2; }
done

source "$(dirname "$0")/desktop.sh"

CATEGORIES=20
NAMES=(Work Home Reading Music Travel Recipes Shopping Health Finance Photos
       Projects "Qt & C++" News Films Games Garden "Kids' school" Cars Sport Archive)

# The program's popup menus that are open: windows of its own that bypass
# the window manager, other than the icon.
menu_open() {
    local w
    for w in $(xdotool search --classname '^quillbox$' 2>/dev/null); do
        [ "$w" = "$ICON" ] && continue
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && viewable "$w" && return 0
    done
    return 1
}

icon_docked() {
    local panel
    for panel in $(xdotool search --classname '^panel$' 2>/dev/null); do
        ICON=$(xwininfo -tree -id "$panel" 2>/dev/null | awk '/\("quillbox" "Quillbox"\)/ { print $1; exit }')
        [ -n "$ICON" ] && viewable "$ICON" && return 0
    done
    return 1
}

# The window titled exactly $1 on screen, left in SHOWN.
window_shown() {
    local w
    for w in $(xdotool search --name "^$1\$" 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: no' && viewable "$w" && SHOWN=$w && return 0
    done
    return 1
}

window_gone() {
    ! window_shown "$1"
}

# Chooses the item of the icon's menu (the Target window's Menu) whose
# access key is $1.
menu_item() {
    wait_for 30 icon_docked || die "the icon did not appear in the notification area"
    eval "$(xdotool getwindowgeometry --shell "$ICON")"
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
    wait_for 10 menu_open || die "a right click on the icon did not open its menu"
    xdotool key "$1"
}

# The rows of the dialog's picture, top to bottom, that differ from its
# picture $1: 1 for a row that differs, 0 for one that does not.
rows_changed() {
    import -silent -window "$DIALOG" "$ROOT/now.png" 2>/dev/null || return 1
    convert "$1" "$ROOT/now.png" -compose difference -composite -colorspace gray -threshold 0 \
        -scale "1x$(identify -format %h "$1")!" -threshold 0 -compress none pgm:- 2>/dev/null |
        awk 'NR > 3 { for (i = 1; i <= NF; i++) print ($i > 0) }'
}

# The line under the link box is shown: between the changed rows of the
# typed link and those of the OK button, now enabled, other rows changed.
kept_line_shown() {
    rows_changed "$ROOT/empty.png" | awk '
        $1 && !last { bands++ } { last = $1 }
        END { exit !(bands >= 3) }'
}

private_folders quillbox
use_folders quillbox
data=$XDG_DATA_HOME/Quillbox
mkdir -p "$data" "$XDG_CONFIG_HOME/Quillbox"
{
    echo '[Settings]'
    echo 'xPos=7365'
    echo 'yPos=5940'
    echo 'Width=4470'
    echo 'Height=3495'
    echo 'wState=0'
    echo "NbCat=$CATEGORIES"
    echo 'CurCat=0'
    for ((c = 0; c < CATEGORIES; c++)); do
        echo "Cat$c=${NAMES[c]}"
        write_category "$data/Cat$c.dat" "$c"
    done
} >"$XDG_CONFIG_HOME/Quillbox/Quillbox.conf"
# Only the last row of the last category holds its "id=" number.
last=$((CATEGORIES - 1))
searched="id=$(((last + 1) * 100000 + 32766))"
# A link of the middle category, in letters xdotool can type.
kept=$(entries_perl 9 'for my $row (0 .. 32766) { my $l = link_of($row); if ($l =~ /^[ -~]+$/) { print $l; last } }')
[ -n "$kept" ] || die "no link of plain letters in category 9"

start_desktop
"$QUILLBOX" >"$ROOT/program.log" 2>&1 &
pid=$!
wait_for 60 window_shown Quillbox || die "the main window did not appear"

menu_item r
wait_for 30 window_shown Search || die "Sea&rch did not open the Search dialog"
DIALOG=$SHOWN
timeout 20 xdotool windowactivate --sync "$DIALOG" >/dev/null || die "could not activate the Search dialog"
xdotool type --delay 5 "$searched"
# Enter searches, and the dialog takes Escape only once the search is done.
xdotool key Return Escape
wait_for 300 window_gone Search || die "the search did not end"

menu_item l
wait_for 30 window_shown 'Link & Note' || die "Add a new &Link did not open the Link & Note dialog"
DIALOG=$SHOWN
timeout 20 xdotool windowactivate --sync "$DIALOG" >/dev/null || die "could not activate the Link & Note dialog"
import -silent -window "$DIALOG" "$ROOT/empty.png" || die "could not take the dialog's picture"
xdotool type --delay 5 "$kept"
wait_for 300 kept_line_shown || die "the dialog never said where '$kept' is kept"

peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
[ -n "$peak_kb" ] || die "quillbox ended before its peak memory was read"
stop "$pid"
stop_desktop

echo "Peak memory: $CATEGORIES full categories, a search through all of them, then the Link & Note dialog:"
awk -v kb="$peak_kb" -v limit="$LIMIT_MB" 'BEGIN {
    mb = kb / 1024
    printf "  %-26s %6.1f MB   limit %d MB  %s\n", "Peak resident memory", mb, limit, mb <= limit ? "ok" : "OVER"
}'
