#!/bin/bash
# A note and a link on the clipboard (note, TAB, link), a double click on the
# Target window, Enter in the Link & Note dialog, and the close box: the
# category file holds exactly that entry.
source "$(dirname "$0")/e2elib.sh"

dialog_shown() {
    DIALOG=$(program_windows 'Link & Note' | head -n 1)
    [ -n "$DIALOG" ] && viewable "$DIALOG"
}

dialog_gone() {
    ! dialog_shown
}

start_session
start_quillbox quillbox
pid=$E2E_LAST_PID
wait_for_windows

# xclip serves the clipboard for as long as it runs.
printf 'My note\thttps://qt.io/' >"$E2E_ROOT/clip"
start_bg xclip xclip -quiet -selection clipboard -i "$E2E_ROOT/clip"

xdotool mousemove --window "$TARGET" 20 30 click --repeat 2 --delay 80 1
wait_until 20 "a double click on the Target window did not open the Link & Note dialog" dialog_shown
timeout 20 xdotool windowactivate --sync "$DIALOG" || fail "could not activate the dialog"
xdotool key Return
wait_until 20 "Enter did not close the Link & Note dialog" dialog_gone

close_main_window
wait_for_exit "$pid" 30 "quillbox still runs after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "quillbox ended with status $EXIT_STATUS"
expected=$(printf '\x08\x00\x0e\x00https://qt.io/\x08\x00\x07\x00My note' | od -An -tx1)
actual=$(od -An -tx1 "$DATA_FOLDER/Cat0.dat")
[ "$actual" = "$expected" ] || fail "Cat0.dat holds$actual instead of$expected"
pass
