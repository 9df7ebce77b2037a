#!/bin/bash
# A data folder that cannot be written is not a second copy: Quillbox says
# which folder and why, and ends with a failure status once that is read.
source "$(dirname "$0")/e2elib.sh"

start_session
mkdir -p "$XDG_DATA_HOME"
echo "not a folder" >"$DATA_FOLDER"
start_quillbox quillbox
pid=$E2E_LAST_PID
wait_until 60 "no message appeared for the unusable data folder" window_shown Quillbox
MESSAGE=$SHOWN
[ "$(count_program_windows Target)" -eq 0 ] || fail "the Target window was shown"
timeout 20 xdotool windowactivate --sync "$MESSAGE" || fail "could not activate the message"
xdotool key Return
wait_for_exit "$pid" 30 "quillbox still runs after its message was closed"
[ "$EXIT_STATUS" -eq 1 ] || fail "quillbox ended with status $EXIT_STATUS, expected 1"
[ "$(cat "$DATA_FOLDER")" = "not a folder" ] || fail "the file in the data folder's place was changed"
[ ! -e "$SETTINGS_FILE" ] || fail "settings were written: $(cat "$SETTINGS_FILE")"
pass
