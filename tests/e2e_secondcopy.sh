#!/bin/bash
# Starting the program while a copy runs: the new copy ends by itself at
# once, shows no window and changes no file; the first copy runs on.
source "$(dirname "$0")/e2elib.sh"

start_session
start_quillbox quillbox
first=$E2E_LAST_PID
wait_for_windows
first_main=$MAIN

cp "$SETTINGS_FILE" "$E2E_ROOT/settings-before" || fail "the first copy wrote no settings file"
before=$(snapshot_files)

# While the second copy starts and ends, a search of the window tree can
# miss windows that vanish under it, never find one too many.
no_second_window() {
    [ "$(count_program_windows Quillbox)" -le 1 ] && [ "$(count_program_windows Target)" -le 1 ]
}

start_quillbox quillbox2
second=$E2E_LAST_PID
end=$((SECONDS + 10))
while alive "$second"; do
    no_second_window || fail "the second copy showed a window: main $(program_windows Quillbox | xargs), target $(program_windows Target | xargs)"
    ((SECONDS < end)) || fail "the second copy still runs 10s after it was started"
    sleep 0.1
done
wait "$second"
status=$?
((status < 128)) || fail "the second copy was killed by signal $((status - 128))"

[ "$(count_program_windows Quillbox)" -eq 1 ] && [ "$(count_program_windows Target)" -eq 1 ] ||
    fail "after the second copy: main $(program_windows Quillbox | xargs), target $(program_windows Target | xargs)"
[ "$(program_windows Quillbox)" = "$first_main" ] || fail "the main window is no longer the first copy's"
alive "$first" || fail "the first copy ended when the second was started"
cmp -s "$E2E_ROOT/settings-before" "$SETTINGS_FILE" ||
    fail "the second copy changed the settings file: $(diff "$E2E_ROOT/settings-before" "$SETTINGS_FILE")"
after=$(snapshot_files)
[ "$before" = "$after" ] || fail "the second copy changed files: $(diff <(echo "$before") <(echo "$after"))"

# The first copy still owns its windows and ends normally.
close_main_window
wait_for_exit "$first" 30 "the first copy still runs after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "the first copy ended with status $EXIT_STATUS"
pass
