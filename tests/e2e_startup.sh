#!/bin/bash
# First start on an empty store, ended with the main window's close box:
# the program writes the first-run settings and the whole context, and
# leaves category 0 as an empty file.
source "$(dirname "$0")/e2elib.sh"

start_session
start_quillbox quillbox
pid=$E2E_LAST_PID
wait_for_windows
[ "$(count_program_windows Quillbox)" -eq 1 ] || fail "more than one main window: $(program_windows Quillbox)"

close_main_window
wait_for_exit "$pid" 30 "quillbox still runs after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "quillbox ended with status $EXIT_STATUS"

[ -f "$SETTINGS_FILE" ] || fail "no settings file $SETTINGS_FILE"
grep -qx '\[Settings\]' "$SETTINGS_FILE" || fail "no [Settings] group in $SETTINGS_FILE"
expect_setting Cat0 "Category 0"
expect_setting NbCat 1
expect_setting CurCat 0
expect_setting hNote 495
expect_setting Lnk 0
expect_setting SoE 1
expect_setting tTg 1
expect_setting lTg 0
expect_setting Fav 0
expect_setting wState 0
for key in xPos yPos Width Height xTg yTg hTg wTg; do
    expect_numeric_setting "$key"
done

category0=$DATA_FOLDER/Cat0.dat
[ -f "$category0" ] || fail "no category file $category0"
[ ! -s "$category0" ] || fail "$category0 should be empty, it holds $(stat -c %s "$category0") bytes"
pass
