#!/bin/bash
# Started where no X server answers, Quillbox names the display it could
# not open and ends with status 1, before it writes anything. Its help and
# version need no display at all.
source "$(dirname "$0")/e2elib.sh" "$@"

start_watchdog
private_environment
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

free_display
n=$FREE_DISPLAY

DISPLAY=:$n timeout 30 "$QUILLBOX" >"$E2E_ROOT/quillbox.log" 2>"$E2E_ROOT/stderr.log"
status=$?
[ "$status" -eq 1 ] || fail "the program ended with status $status, not 1"
grep -qxF "Quillbox cannot open the display :$n." "$E2E_ROOT/stderr.log" \
    || fail "standard error does not name the display :$n: $(cat "$E2E_ROOT/stderr.log")"
[ "$(wc -l <"$E2E_ROOT/stderr.log")" -eq 1 ] || fail "more than the one line on standard error"

for asked in --help --version; do
    DISPLAY=:$n timeout 30 "$QUILLBOX" "$asked" >"$E2E_ROOT/answer.log" 2>"$E2E_ROOT/stderr.log"
    status=$?
    [ "$status" -eq 0 ] || fail "quillbox $asked ended with status $status: $(cat "$E2E_ROOT/stderr.log")"
    [ -s "$E2E_ROOT/stderr.log" ] && fail "quillbox $asked wrote to standard error: $(cat "$E2E_ROOT/stderr.log")"
done
grep -q -- '--add <link>' <(DISPLAY=:$n "$QUILLBOX" --help) || fail "the help does not show --add"
grep -qx 'Quillbox [0-9]*\.[0-9]*\.[0-9]*' <(DISPLAY=:$n "$QUILLBOX" --version) || fail "the version is not printed"
[ ! -e "$DATA_FOLDER" ] || fail "the data folder was made"
[ ! -e "$SETTINGS_FILE" ] || fail "the settings were written"
pass
