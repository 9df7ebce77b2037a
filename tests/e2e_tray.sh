#!/bin/bash
# The notification-area icon: minimising hides the main window completely
# (off screen and out of the window manager's task list); pressing the left
# button on the icon does nothing until it is released, and the release
# brings the window back in its normal state.
source "$(dirname "$0")/e2elib.sh"

main_hidden() {
    ! viewable "$MAIN" && ! managed "$MAIN"
}

main_back() {
    viewable "$MAIN" && managed "$MAIN" &&
        xprop -id "$MAIN" WM_STATE 2>/dev/null | grep -q 'window state: Normal' &&
        ! xprop -id "$MAIN" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN
}

start_session
start_quillbox quillbox
pid=$E2E_LAST_PID
wait_for_windows
wait_until 30 "the icon did not appear in the notification area" icon_docked
managed "$MAIN" || fail "the shown main window is not in the window manager's task list"

xdotool windowminimize "$MAIN"
wait_until 20 "the minimised main window is still on screen or in the task list" main_hidden

eval "$(xdotool getwindowgeometry --shell "$ICON")"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
xdotool mousedown 1
holds_for 2 "pressing the left button on the icon brought the main window back before the button was released" main_hidden
xdotool mouseup 1
wait_until 20 "releasing the left button on the icon did not bring the main window back in its normal state" main_back

# Back in the normal state, which is what the next start restores.
close_main_window
wait_for_exit "$pid" 30 "quillbox still runs after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "quillbox ended with status $EXIT_STATUS"
expect_setting wState 0
pass
