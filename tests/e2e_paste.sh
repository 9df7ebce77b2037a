#!/bin/bash
# A note and a link on the clipboard (note, TAB, link), a double click on the
# Target window, Enter in the Link & Note dialog, and the close box: the
# category file holds exactly that entry.
source "$(dirname "$0")/e2elib.sh"

start_session
start_quillbox quillbox
pid=$E2E_LAST_PID
wait_for_windows

paste_entry 'My note' 'https://qt.io/'

close_main_window
wait_for_exit "$pid" 30 "quillbox still runs after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "quillbox ended with status $EXIT_STATUS"
expected=$(one_entry_file 'My note' 'https://qt.io/')
actual=$(od -An -tx1 "$DATA_FOLDER/Cat0.dat")
[ "$actual" = "$expected" ] || fail "Cat0.dat holds$actual instead of$expected"
pass
