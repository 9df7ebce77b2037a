#!/bin/bash
# A main window maximised with a double click on its title bar is saved with
# its maximised frame, which fills the work area; after a restart it comes
# up maximised, and a double click brings it back to that place and size in
# its normal state, whole on the screen.
source "$(dirname "$0")/e2elib.sh"

maximised() {
    xprop -id "$MAIN" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MAXIMIZED_VERT
}

# A maximised window's frame fills the work area.
fills_work_area() {
    maximised && outer_is "$MAIN" "$WORK_AREA"
}

normal_at_work_area() {
    ! maximised && outer_is "$MAIN" "$WORK_AREA"
}

double_click_title_bar() {
    outer_geometry "$MAIN"
    xdotool mousemove --sync $((OUTER_X + OUTER_W / 2)) $((OUTER_Y + FRAME_TOP / 2))
    xdotool click --repeat 2 --delay 100 1
}

start_session
WORK_AREA=$(xprop -root _NET_WORKAREA | sed -n 's/.* = //p' | cut -d, -f1-4 | tr -d ',')
preset_settings xPos=7365 yPos=5940 Width=4470 Height=3495 wState=0
start_quillbox quillbox
pid=$E2E_LAST_PID
wait_for_windows
wait_until 20 "the main window was not framed" framed "$MAIN"
double_click_title_bar
wait_until 20 "a double click on the title bar did not maximise the main window over $WORK_AREA" fills_work_area

close_main_window
wait_for_exit "$pid" 30 "quillbox still runs after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "quillbox ended with status $EXIT_STATUS"
read -r x y w h <<<"$WORK_AREA"
expect_setting wState 2
expect_setting xPos $((x * 15))
expect_setting yPos $((y * 15))
expect_setting Width $((w * 15))
expect_setting Height $((h * 15))

start_quillbox quillbox2
pid=$E2E_LAST_PID
wait_for_windows
wait_until 20 "the main window did not come back maximised over $WORK_AREA" fills_work_area
double_click_title_bar
wait_until 20 "back in its normal state, the main window is not at $WORK_AREA" normal_at_work_area
close_main_window
wait_for_exit "$pid" 30 "quillbox still runs after its main window's close box"
expect_setting wState 0
pass
