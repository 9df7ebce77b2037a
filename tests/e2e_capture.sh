#!/bin/bash
# Links from outside: `quillbox --add LINK --note TEXT --now` stores at once
# and prints where the link went, with no copy running (no window shown, the
# program ends) and with one running; two such starts at once store both,
# once each; a start with nothing to add brings the running copy's main
# window out of the tray; `xdg-open 'quillbox:add?...'` (the menu entry
# registered for quillbox: links) opens the Link & Note dialog filled in and
# stores nothing by itself, whatever the link says.
source "$(dirname "$0")/e2elib.sh"

SOURCE_DIR=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=$(dirname "$QUILLBOX")

start_session
mkdir -p "$DATA_FOLDER"
SOCKET=$XDG_RUNTIME_DIR/quillbox-$(printf '%s' "$(realpath "$DATA_FOLDER")" | sha256sum | cut -c1-16).socket
LOCK=${SOCKET%.socket}.lock
CAT0=$DATA_FOLDER/Cat0.dat

# Runs quillbox with the arguments to its end; its status in STATUS, what it
# printed in OUT and ERR.
run_quillbox() {
    timeout 60 "$QUILLBOX" "$@" >"$E2E_ROOT/out" 2>"$E2E_ROOT/err"
    STATUS=$?
    OUT=$(cat "$E2E_ROOT/out")
    ERR=$(cat "$E2E_ROOT/err")
}

# How often the category file holds the text (its bytes as they are).
times_stored() {
    LC_ALL=C grep -aoF -- "$1" "$CAT0" 2>/dev/null | wc -l
}

stored() {
    [ "$(times_stored "$1")" -gt 0 ]
}

no_program_window() {
    [ "$(count_program_windows Quillbox)" -eq 0 ] && [ "$(count_program_windows Target)" -eq 0 ]
}

# The processes listening on a local socket in this desktop's runtime folder
# (Qt makes the socket under another name there and renames it into place,
# so the kernel knows it by that other name).
listeners() {
    ss -xlpH 2>/dev/null | grep -F " $XDG_RUNTIME_DIR/" | grep -o 'pid=[0-9]*' | sort -u
}

# 1. No copy running: stored, said, and nothing left behind.
run_quillbox --add https://example.org --note "read later" --now
[ "$STATUS" -eq 0 ] || fail "--now without a running copy ended with status $STATUS: $ERR"
[ "$OUT" = "Added to Category 0" ] || fail "--now printed '$OUT', expected 'Added to Category 0'"
no_program_window || fail "--now without a running copy left a window"
[ -e "$SOCKET" ] && fail "--now without a running copy left a socket"
stored 'https://example.org' && stored 'read later' || fail "Cat0.dat does not hold the link added with --now"

run_quillbox --add https://example.org --note "again" --now
[ "$STATUS" -eq 3 ] || fail "adding a kept link with --now ended with status $STATUS, expected 3"
[ "$OUT" = "Already in Category 0" ] || fail "adding a kept link printed '$OUT'"

run_quillbox --add https://example.org/x --category Nowhere --now
[ "$STATUS" -eq 1 ] || fail "an unknown category ended with status $STATUS, expected 1"
[[ $ERR == *'no category named'*Nowhere* ]] || fail "an unknown category was not explained: '$ERR'"

run_quillbox --now
[ "$STATUS" -eq 2 ] || fail "--now without --add ended with status $STATUS, expected 2"

# 2. Two at once without a running copy: both stored, once each.
"$QUILLBOX" --add https://one.example/ --note one --now >"$E2E_ROOT/one.out" 2>&1 &
one=$!
"$QUILLBOX" --add https://two.example/ --note two --now >"$E2E_ROOT/two.out" 2>&1 &
two=$!
wait "$one"; status_one=$?
wait "$two"; status_two=$?
[ "$status_one" -eq 0 ] && [ "$status_two" -eq 0 ] ||
    fail "two --now starts at once ended with $status_one and $status_two: $(cat "$E2E_ROOT/one.out" "$E2E_ROOT/two.out")"
for link in https://one.example/ https://two.example/; do
    count=$(times_stored "$link")
    [ "$count" -eq 1 ] || fail "$link is stored $count times after two starts at once"
done

# 3. A quillbox: link through the desktop's handler, no copy running: Quillbox
# starts with the dialog filled in, and a "now" in the link changes nothing.
cmake --install "$BUILD_DIR" --prefix "$E2E_ROOT/prefix" >"$E2E_ROOT/install.log" 2>&1 ||
    fail "could not install into $E2E_ROOT/prefix"
mkdir -p "$XDG_DATA_HOME/applications"
cp "$E2E_ROOT/prefix/share/applications/quillbox.desktop" "$XDG_DATA_HOME/applications/"
xdg-mime default quillbox.desktop x-scheme-handler/quillbox
[ "$(xdg-mime query default x-scheme-handler/quillbox)" = quillbox.desktop ] ||
    fail "xdg-mime did not register quillbox.desktop for quillbox: links"
before=$(od -An -tx1 "$CAT0")
start_bg xdg-open xdg-open 'quillbox:add?url=https%3A%2F%2Fpage.example%2Fa%3Fb%3D1%26c%3D2&title=A%20page%20%E2%80%93%20caf%C3%A9&now=1'
wait_for_windows
wait_until 30 "xdg-open of a quillbox: link did not open the Link & Note dialog" link_dialog_shown
running=$(cat "$LOCK")
E2E_PIDS+=("$running")
echo "$running" >>"$E2E_ROOT/pids"
holds_for 1 "the quillbox: link stored something by itself" test "$(od -An -tx1 "$CAT0")" = "$before"
timeout 20 xdotool windowactivate --sync "$DIALOG" || fail "could not activate the dialog"
xdotool key Return
wait_until 20 "Enter did not close the Link & Note dialog" link_dialog_gone

# 4. With that copy running: --now stores and saves; only it listens.
[ "$(listeners)" = "pid=$running" ] || fail "listening in $XDG_RUNTIME_DIR: '$(listeners | xargs)', expected pid=$running"
run_quillbox --add https://running.example/ --note "while running" --now
[ "$STATUS" -eq 0 ] || fail "--now with a running copy ended with status $STATUS: $ERR"
[ "$OUT" = "Added to Category 0" ] || fail "--now with a running copy printed '$OUT'"
stored 'https://running.example/' ||
    fail "the running copy did not save the link added with --now"
"$QUILLBOX" --add https://three.example/ --now >"$E2E_ROOT/three.out" 2>&1 &
three=$!
"$QUILLBOX" --add https://four.example/ --now >"$E2E_ROOT/four.out" 2>&1 &
four=$!
wait "$three"; status_three=$?
wait "$four"; status_four=$?
[ "$status_three" -eq 0 ] && [ "$status_four" -eq 0 ] ||
    fail "two --now starts at once with a running copy ended with $status_three and $status_four"
[ "$(listeners)" = "pid=$running" ] || fail "after two starts at once, listening: '$(listeners | xargs)'"

# A second quillbox: link opens a dialog of its own; Escape stores nothing.
start_bg xdg-open2 xdg-open 'quillbox:add?url=https%3A%2F%2Fnever.example%2F'
wait_until 30 "xdg-open with Quillbox running did not open the Link & Note dialog" link_dialog_shown
timeout 20 xdotool windowactivate --sync "$DIALOG" || fail "could not activate the second dialog"
xdotool key Escape
wait_until 20 "Escape did not close the Link & Note dialog" link_dialog_gone

# 5. A start with nothing to add brings the main window out of the tray.
main_window_shown || fail "the main window is not shown"
wait_until 30 "the icon did not appear in the notification area" icon_docked
xdotool windowminimize "$MAIN"
main_hidden() { ! viewable "$MAIN" && ! managed "$MAIN"; }
wait_until 20 "the minimised main window is still on screen or in the task list" main_hidden
run_quillbox
[ "$STATUS" -eq 0 ] || fail "a second start with no arguments ended with status $STATUS: $ERR"
main_back() {
    viewable "$MAIN" && managed "$MAIN" && xprop -id "$MAIN" WM_STATE 2>/dev/null | grep -q 'window state: Normal'
}
wait_until 20 "a second start did not bring the main window out of the tray" main_back

# Quitting saves what the first dialog took: its link and the title as note.
close_main_window
wait_until 30 "the running copy did not end after its main window's close box" process_ended "$running"
stored 'https://page.example/a?b=1&c=2' ||
    fail "the link of the quillbox: link was not stored after OK"
stored "A page $(printf '\x96') caf$(printf '\xe9')" || fail "the title of the quillbox: link is not its note"
stored 'never.example' && fail "the cancelled dialog stored its link"
for link in three four; do
    [ "$(times_stored "$link.example")" -eq 1 ] || fail "https://$link.example/ was not stored"
done
pass
