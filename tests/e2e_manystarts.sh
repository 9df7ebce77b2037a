#!/bin/bash
# Twenty starts at the same moment, over a garbled lock file left behind:
# exactly one copy comes up, every other one ends by itself with status 0.
source "$(dirname "$0")/e2elib.sh"

start_session
mkdir -p "$DATA_FOLDER"
# The lock of a data folder is kept in the runtime folder, named after it.
lock=$XDG_RUNTIME_DIR/quillbox-$(printf '%s' "$(realpath "$DATA_FOLDER")" | sha256sum | cut -c1-16).lock
printf '\377garbled\n' >"$lock"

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
[ "$(cat "$lock")" = "$survivor" ] || fail "the lock file $lock holds '$(cat "$lock")', not the running copy's id"
[ -e "$DATA_FOLDER/Quillbox.lock" ] && fail "a lock file was made in the data folder"

close_main_window
wait_for_exit "$survivor" 30 "the running copy did not end after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "the running copy ended with status $EXIT_STATUS"
pass
