#!/bin/bash
# Told to end by a signal (a logout, kill, Ctrl+C in a terminal), Quillbox
# shuts down as when it is quit: an entry added and not yet saved is on
# disk afterwards, and the exit is a normal one.
source "$(dirname "$0")/e2elib.sh"

start_session
start_quillbox quillbox
pid=$E2E_LAST_PID
wait_for_windows

paste_entry 'Kept note' 'https://example.org/'

kill -TERM "$pid"
wait_for_exit "$pid" 30 "quillbox still runs after SIGTERM"
[ "$EXIT_STATUS" -eq 0 ] || fail "quillbox ended with status $EXIT_STATUS after SIGTERM"
expected=$(one_entry_file 'Kept note' 'https://example.org/')
actual=$(od -An -tx1 "$DATA_FOLDER/Cat0.dat")
[ "$actual" = "$expected" ] || fail "Cat0.dat holds$actual instead of$expected"
expect_numeric_setting xPos
pass
