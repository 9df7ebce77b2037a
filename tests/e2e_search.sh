#!/bin/bash
# "Sea&rch" from the icon's menu, with a panel at the top left of the screen:
# the Search dialog opens at the top-left corner of the free area, below the
# panel, and the main window moves below it and to its right, overlapping
# the dialog's frame by 500 twips (33 pixels) each way.
source "$(dirname "$0")/e2elib.sh"

work_area_top() {
    xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.* = //p' | cut -d, -f2 | tr -d ' '
}

panel_reserved() {
    [ "$(work_area_top)" -gt 0 ]
}

placed_beside() {
    outer_geometry "$DIALOG"
    [ "$OUTER_X $OUTER_Y" = "$WORK_X $WORK_Y" ] || return 1
    local dialog_right=$((OUTER_X + OUTER_W)) dialog_bottom=$((OUTER_Y + OUTER_H))
    outer_geometry "$MAIN"
    [ $((dialog_bottom - OUTER_Y)) -eq 33 ] && [ $((dialog_right - OUTER_X)) -eq 33 ]
}

TRAY_EDGE=top TRAY_ALIGN=left
start_session
wait_until 20 "the panel at the top left reserved no room" panel_reserved
read -r WORK_X WORK_Y < <(xprop -root _NET_WORKAREA | sed -n 's/.* = //p' | cut -d, -f1-2 | tr -d ',')

start_quillbox quillbox
pid=$E2E_LAST_PID
wait_for_windows
wait_until 20 "the main window was not framed" framed "$MAIN"
open_icon_menu
xdotool key r
wait_until 20 "Sea&rch did not open the Search dialog" window_shown Search
DIALOG=$SHOWN
wait_until 20 "the Search dialog was not framed" framed "$DIALOG"
wait_until 20 "the Search dialog is not at the free area's corner $WORK_X,$WORK_Y with the main window 33 pixels into it below and right" placed_beside
xdotool key Escape
wait_until 20 "Escape did not close the Search dialog" window_gone Search

close_main_window
wait_for_exit "$pid" 30 "quillbox still runs after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "quillbox ended with status $EXIT_STATUS"
pass
