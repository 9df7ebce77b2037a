#!/bin/bash
# Real drags from another program (tests/dragsource.cpp): text and a ".url"
# shortcut dropped on the Target window and on the list each open the
# Link & Note dialog filled in, and the drop is a copy; text dropped on that
# dialog's link box replaces the link, as a copy too. Drags that offer no
# copy (a move or a link alone) are refused. Enter takes each dialog; the
# toolbar's Save button writes the category file, which then holds the four
# entries; Misc. opens the main menu.
source "$(dirname "$0")/e2elib.sh"

DRAGSOURCE=${QUILLBOX_DRAGSOURCE:-}
[ -x "$DRAGSOURCE" ] || fail "QUILLBOX_DRAGSOURCE does not name the drag source program ('$DRAGSOURCE')"

start_session
start_quillbox quillbox
pid=$E2E_LAST_PID
wait_for_windows
# No icon is looked at here; menus_open leaves it out by this id.
ICON=0

FILES=$E2E_ROOT/files
mkdir -p "$FILES"
printf '[InternetShortcut]\r\nURL=https://doc.qt.io/\r\n' >"$FILES/Qt docs.url"
printf '[InternetShortcut]\r\nURL=https://lwn.net/\r\n' >"$FILES/Kernel NEWS.URL"

# The drag source prints "over N" each time the drop action it would get
# changes (1 is a copy, 0 a refusal), "copy", "move", "link" or "ignore"
# when its drag ends, and "done" when the target has finished with the data.
drag_ended() {
    grep -qxE 'copy|move|link|ignore' "$E2E_ROOT/dragsource.log"
}

data_taken() {
    grep -qx done "$E2E_ROOT/dragsource.log"
}

# The source window takes its own drag, so an answer shows as a change.
over_source() {
    grep -q '^over ' "$E2E_ROOT/dragsource.log"
}

answered() {
    [ "$(grep '^over ' "$E2E_ROOT/dragsource.log" | tail -n 1)" = "over $ANSWER" ]
}

# Drags from a new drag source (its arguments after the first four) to
# the point x y of the window's client area, and checks the drag ends as
# $4 (copy or ignore). The pointer jumps from the source straight onto the
# target, so that no other window can have answered; the button is let go
# only once the target has answered, as a hand is always slower than that.
drag_to() {
    local window=$1 x=$2 y=$3 result=$4 from_x from_y to_x to_y source_pid
    shift 4
    start_bg dragsource "$DRAGSOURCE" "$@"
    source_pid=$E2E_LAST_PID
    wait_until 20 "the drag source did not appear" window_shown 'Drag source'
    SOURCE=$SHOWN
    timeout 20 xdotool windowmove --sync "$SOURCE" 500 500 || fail "could not move the drag source"
    outer_geometry "$SOURCE"
    from_x=$((CLIENT_X + 60))
    from_y=$((CLIENT_Y + 40))
    outer_geometry "$window"
    to_x=$((CLIENT_X + x))
    to_y=$((CLIENT_Y + y))
    xdotool mousemove --sync "$from_x" "$from_y" mousedown 1
    xdotool mousemove --sync $((from_x + 5)) "$from_y"
    wait_until 20 "the drag source did not take its own drag" over_source
    xdotool mousemove --sync "$to_x" "$to_y"
    xdotool mousemove --sync $((to_x + 1)) "$to_y"
    if [ "$result" = copy ]; then ANSWER=1; else ANSWER=0; fi
    wait_until 20 "the target did not answer the drag with '$result'" answered
    xdotool mouseup 1
    wait_until 20 "the drag source did not report the end of its drag" drag_ended
    [ "$(grep -xE 'copy|move|link|ignore' "$E2E_ROOT/dragsource.log")" = "$result" ] ||
        fail "the drop ended as '$(cat "$E2E_ROOT/dragsource.log")', not as '$result'"
    # The target asks the source for the data after the drag has ended.
    [ "$result" = copy ] && wait_until 20 "the target did not finish taking the dropped data" data_taken
    kill "$source_pid"
    wait_until 20 "the drag source did not end" process_ended "$source_pid"
}

drag_onto() {
    local window=$1 x=$2 y=$3
    shift 3
    drag_to "$window" "$x" "$y" copy "$@"
}

# Takes the dialog a drop opened with Enter.
take_dialog() {
    wait_until 20 "$1 did not open the Link & Note dialog" link_dialog_shown
    timeout 20 xdotool windowactivate --sync "$DIALOG" || fail "could not activate the dialog"
    xdotool key Return
    wait_until 20 "Enter did not close the Link & Note dialog" link_dialog_gone
}

drag_onto "$TARGET" 24 25 text 'https://first.example/'
wait_until 20 "text dropped on the Target window did not open the Link & Note dialog" link_dialog_shown
# The link box lies 65 to 87 pixels down the dialog's client area.
drag_onto "$DIALOG" 40 76 text 'https://qt.io/'
take_dialog "text dropped on the Target window and then on its dialog"
drag_onto "$MAIN" 60 60 files "$FILES/Qt docs.url"
take_dialog "a shortcut dropped on the list"
drag_onto "$TARGET" 24 25 files "$FILES/Kernel NEWS.URL"
take_dialog "a shortcut in capitals dropped on the Target window"
drag_onto "$MAIN" 60 60 text 'https://example.org/page'
take_dialog "text dropped on the list"

# Nothing to copy: refused, and no dialog opens.
drag_to "$TARGET" 24 25 ignore --offer move text 'https://moved.example/'
drag_to "$MAIN" 60 60 ignore --offer link text 'https://linked.example/'
link_dialog_gone || fail "a drag offering no copy opened the Link & Note dialog"

# The toolbar's buttons, 25 pixels wide, start 2 pixels into the toolbar,
# which is 300 twips from the left and 890 twips above the window's bottom.
outer_geometry "$MAIN"
toolbar_top=$((CLIENT_Y + (OUTER_H * 15 - 890) / 15))
click_button() {
    xdotool mousemove --sync $((CLIENT_X + 20 + 2 + 25 * $1 + 12)) $((toolbar_top + 2 + 11))
    xdotool click "${2:-1}"
}

expected=$({ string_item 'https://qt.io/'; string_item ''
    string_item 'https://doc.qt.io/'; string_item 'Qt docs'
    string_item 'https://lwn.net/'; string_item 'Kernel NEWS'
    string_item 'https://example.org/page'; string_item ''; } | od -An -tx1)
saved() {
    [ -f "$DATA_FOLDER/Cat0.dat" ] && [ "$(od -An -tx1 "$DATA_FOLDER/Cat0.dat")" = "$expected" ]
}
click_button 5
wait_until 20 "Save on the toolbar did not write the four dropped entries to Cat0.dat" saved

click_button 6
wait_until 20 "Misc. on the toolbar did not open the main menu" menus_open 1
xdotool key Escape

close_main_window
wait_for_exit "$pid" 30 "quillbox still runs after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "quillbox ended with status $EXIT_STATUS"
saved || fail "Cat0.dat changed after the save: $(od -An -tx1 "$DATA_FOLDER/Cat0.dat")"
pass
