#!/bin/bash
# Both windows come back where they were left, start after start: the Target
# window too, whose stored width is more than its picture allows, so that it
# is resized before it is first shown.
source "$(dirname "$0")/e2elib.sh"

find_target() {
    TARGET=$(program_windows Target | head -n 1)
    [ -n "$TARGET" ]
}

# 1000 twips are 67 pixels, rounded.
target_in_place() {
    find_target && framed "$TARGET" && outer_geometry "$TARGET" &&
        [ "$OUTER_X $OUTER_Y $OUTER_H" = "1000 0 67" ]
}

main_in_place() {
    outer_is "$MAIN" "491 396 298 233"
}

start_session
preset_settings xPos=7365 yPos=5940 Width=4470 Height=3495 wState=0 xTg=15000 yTg=0 wTg=1000 hTg=1000
width=
for start in 1 2 3 4 5; do
    start_quillbox "quillbox$start"
    pid=$E2E_LAST_PID
    wait_until 60 "start $start: the main window did not appear" main_window_shown
    wait_until 30 "start $start: the Target window did not appear" find_target
    wait_until 20 "start $start: the Target window is not at 1000,0 and 67 pixels high" target_in_place
    wait_until 20 "start $start: the main window is not at 491,396 and 298 x 233" main_in_place

    close_main_window
    wait_for_exit "$pid" 30 "start $start: quillbox still runs after its main window's close box"
    [ "$EXIT_STATUS" -eq 0 ] || fail "start $start: quillbox ended with status $EXIT_STATUS"
    expect_setting xTg 15000
    expect_setting yTg 0
    expect_setting hTg 1005
    expect_setting xPos 7365
    expect_setting yPos 5940
    expect_setting Width 4470
    expect_setting Height 3495
    [ -z "$width" ] && width=$(setting wTg)
    expect_setting wTg "$width"
done
pass
