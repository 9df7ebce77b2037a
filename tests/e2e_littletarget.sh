#!/bin/bash
# "&Little Target" from the tray icon's menu: the Target window loses its
# title bar and 240 twips (16 pixels) of height and keeps its top edge; the
# second switch brings both back, again at the same top edge.
source "$(dirname "$0")/e2elib.sh"

# The Target window, found anew each time: its title is empty in the little
# form, and a window may be recreated when its frame changes.
find_target() {
    local w
    for w in $(xdotool search --classname '^quillbox$' 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: no' || continue
        viewable "$w" || continue
        xprop -id "$w" WM_NAME 2>/dev/null | grep -q '"Quillbox"' && continue
        xprop -id "$w" WM_CLASS 2>/dev/null | grep -q '"quillbox", "Quillbox"' || continue
        TARGET=$w
        return 0
    done
    return 1
}

# The Target window's outer top edge, outer height and title bar height, in
# pixels, from its client geometry and the frame the window manager reports.
target_outer() {
    local extents top_extent bottom_extent
    find_target
    eval "$(xwininfo -id "$TARGET" | awk '/Absolute upper-left Y/ { print "CLIENT_Y=" $4 } /Height:/ { print "CLIENT_H=" $2 }')"
    extents=$(xprop -id "$TARGET" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p')
    top_extent=$(echo "${extents:-0, 0, 0, 0}" | cut -d, -f3 | tr -d ' ')
    bottom_extent=$(echo "${extents:-0, 0, 0, 0}" | cut -d, -f4 | tr -d ' ')
    OUTER_TOP=$((CLIENT_Y - top_extent))
    OUTER_HEIGHT=$((CLIENT_H + top_extent + bottom_extent))
    TITLE=$top_extent
}

switch_little_target() {
    eval "$(xdotool getwindowgeometry --shell "$ICON")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
    sleep 1
    xdotool key o
    sleep 0.5
    xdotool key l
}

target_little() {
    target_outer
    [ "$OUTER_HEIGHT" -eq $((FULL_HEIGHT - 16)) ] && [ "$OUTER_TOP" -eq "$FULL_TOP" ] && [ "$TITLE" -le 1 ]
}

target_full() {
    target_outer
    [ "$OUTER_HEIGHT" -eq "$FULL_HEIGHT" ] && [ "$OUTER_TOP" -eq "$FULL_TOP" ] && [ "$TITLE" -gt 1 ]
}

start_session
start_quillbox quillbox
pid=$E2E_LAST_PID
wait_for_windows
wait_until 30 "the icon did not appear in the notification area" icon_docked
sleep 1
target_outer
FULL_TOP=$OUTER_TOP
FULL_HEIGHT=$OUTER_HEIGHT
[ "$FULL_HEIGHT" -eq 74 ] || fail "the full Target window is $FULL_HEIGHT pixels high, expected 74 (1110 twips)"
[ "$FULL_TOP" -eq 0 ] || fail "the Target window starts at $FULL_TOP, expected the top of the screen"

switch_little_target
wait_until 20 "the little form is not 16 pixels lower at the same top edge without a title bar" target_little
switch_little_target
wait_until 20 "the full form did not come back at the same top edge" target_full

close_main_window
wait_for_exit "$pid" 30 "quillbox still runs after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "quillbox ended with status $EXIT_STATUS"
expect_setting lTg 0
expect_setting hTg 1110
pass
