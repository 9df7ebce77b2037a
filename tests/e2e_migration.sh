#!/bin/bash
# The single data file of earlier versions, "quillboxd.dat", becomes
# category 0 at start-up, byte for byte, and is gone afterwards.
source "$(dirname "$0")/e2elib.sh"

start_session
mkdir -p "$DATA_FOLDER"
# One entry: link "abc", empty note.
printf '\x08\x00\x03\x00abc\x08\x00\x00\x00' >"$E2E_ROOT/old.dat"
cp "$E2E_ROOT/old.dat" "$DATA_FOLDER/quillboxd.dat"

start_quillbox quillbox
pid=$E2E_LAST_PID
wait_for_windows
close_main_window
wait_for_exit "$pid" 30 "quillbox still runs after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "quillbox ended with status $EXIT_STATUS"

[ ! -e "$DATA_FOLDER/quillboxd.dat" ] || fail "quillboxd.dat is still in $DATA_FOLDER"
[ -f "$DATA_FOLDER/Cat0.dat" ] || fail "no Cat0.dat in $DATA_FOLDER"
cmp -s "$E2E_ROOT/old.dat" "$DATA_FOLDER/Cat0.dat" ||
    fail "Cat0.dat is not the old data file: $(od -An -tx1 "$DATA_FOLDER/Cat0.dat")"
pass
