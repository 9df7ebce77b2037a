#!/bin/bash
# Twenty starts at the same moment, over a garbled lock file left behind:
# exactly one copy comes up, every other one ends by itself with status 0.
source "$(dirname "$0")/e2elib.sh"

start_session
mkdir -p "$DATA_FOLDER"
printf '\377garbled\n' >"$DATA_FOLDER/Quillbox.lock"

pids=()
for i in $(seq 20); do
    start_quillbox "quillbox$i"
    pids+=("$E2E_LAST_PID")
done

one_left() {
    local running=0 pid
    for pid in "${pids[@]}"; do
        alive "$pid" && running=$((running + 1))
    done
    [ "$running" -eq 1 ]
}
wait_until 90 "not exactly one of twenty simultaneous starts kept running" one_left
wait_for_windows
[ "$(count_program_windows Quillbox)" -eq 1 ] || fail "$(count_program_windows Quillbox) main windows are shown"

for pid in "${pids[@]}"; do
    if alive "$pid"; then
        survivor=$pid
        continue
    fi
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || fail "a second copy ended with status $status"
done

close_main_window
wait_for_exit "$survivor" 30 "the running copy did not end after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "the running copy ended with status $EXIT_STATUS"
pass
