#!/bin/bash
# The Target window shows its whole picture (48 x 50 pixels) in both forms,
# with the window manager's real frame around it: at the first start in the
# screen's top right corner with a title bar; after "&Little Target" from
# the icon's menu without a title bar but with a border that sizes it, which
# can make it smaller than its picture, never larger, and at the same top
# edge; after the second switch with its title bar again.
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

target_framed() {
    find_target && framed "$TARGET" && outer_geometry "$TARGET"
}

switch_little_target() {
    open_icon_menu
    xdotool key o
    wait_until 10 "the Options submenu did not open" menus_open 2
    xdotool key l
}

# Full form in the corner: the picture whole, and a title bar above it.
target_full_in_corner() {
    target_framed && [ "$CLIENT_W $CLIENT_H" = "48 50" ] && [ "$OUTER_Y" -eq 0 ] &&
        [ $((OUTER_X + OUTER_W)) -eq 1280 ] && [ "$FRAME_TOP" -gt "$FRAME_LEFT" ]
}

# Little form: a border all round, as thick at the top as at the sides.
target_little() {
    target_framed && [ "$CLIENT_W $CLIENT_H" = "48 $1" ] && [ "$OUTER_Y" -eq 0 ] &&
        [ "$FRAME_LEFT" -gt 0 ] && [ "$FRAME_RIGHT" -gt 0 ] && [ "$FRAME_BOTTOM" -gt 0 ] &&
        [ "$FRAME_TOP" -eq "$FRAME_LEFT" ]
}

target_full_again() {
    target_framed && [ "$CLIENT_W $CLIENT_H" = "48 50" ] && [ "$OUTER_Y" -eq 0 ] &&
        [ "$OUTER_H" -eq "$FULL_HEIGHT" ] && [ "$FRAME_TOP" -gt "$FRAME_LEFT" ]
}

# Drags the little form's bottom border by $1 pixels (up when negative).
drag_bottom_border() {
    target_framed
    local x=$((OUTER_X + OUTER_W / 2)) y=$((OUTER_Y + OUTER_H - 1)) step
    xdotool mousemove "$x" "$y" mousedown 1
    # The pointer may not follow past the size the window manager allows.
    for step in 1 2 3 4 5; do
        xdotool mousemove "$x" $((y + $1 * step / 5))
    done
    xdotool mouseup 1
}

start_session
start_quillbox quillbox
pid=$E2E_LAST_PID
wait_for_windows
wait_until 20 "the full Target window does not show its whole picture under a title bar in the top right corner" target_full_in_corner
FULL_HEIGHT=$OUTER_H
FULL_WIDTH=$OUTER_W

switch_little_target
wait_until 20 "the little form has not its whole picture in a border without a title bar at the same top edge" target_little 50
drag_bottom_border -10
wait_until 20 "dragging the little form's bottom border up did not make it 10 pixels lower" target_little 40
drag_bottom_border 20
wait_until 20 "dragging the little form's bottom border down made it other than its picture's height" target_little 50

switch_little_target
wait_until 20 "the full form did not come back at the same top edge and size" target_full_again

close_main_window
wait_for_exit "$pid" 30 "quillbox still runs after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "quillbox ended with status $EXIT_STATUS"
expect_setting lTg 0
expect_setting yTg 0
expect_setting xTg $(((1280 - FULL_WIDTH) * 15))
expect_setting wTg $((FULL_WIDTH * 15))
expect_setting hTg $((FULL_HEIGHT * 15))
pass
