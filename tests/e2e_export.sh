#!/bin/bash
# From the real menu: "&Export to Html" writes the page and says so, and
# "&Help", "&First Aid!" and "&About..." open their windows, which Esc or
# Enter close again. No category file changes on the way, and a script link
# disguised by a tab is written as text only, never into an HREF.
source "$(dirname "$0")/e2elib.sh"

# Opens the icon's menu and chooses an item by its accelerator key. The
# pointer leaves the icon first: a move to where it already is never ends.
choose() {
    xdotool mousemove --sync 0 0
    open_icon_menu
    xdotool key "$1"
}

# Opens a window from the menu and closes it with a key.
open_and_close() {
    local key=$1 title=$2 close=$3
    choose "$key"
    wait_until 20 "the menu's '$key' item did not open the window '$title'" window_shown "$title"
    timeout 20 xdotool windowactivate --sync "$SHOWN" || fail "could not activate '$title'"
    xdotool key "$close"
    wait_until 20 "$close did not close '$title'" window_gone "$title"
}

# What the category files hold and when they were written.
category_files() {
    stat -c '%n %s %.9Y' "$DATA_FOLDER"/Cat*.dat
    sha256sum "$DATA_FOLDER"/Cat*.dat
}

start_session
preset_settings xPos=7365 yPos=5940 Width=4470 Height=3495 wState=0 NbCat=2 'Cat0=Tom & Jerry' Cat1=Empty CurCat=1
mkdir -p "$DATA_FOLDER"
# Three entries, the top one last on disk; a note with markup.
{ string_item $'java\tscript:alert(4)'; string_item 'Tab'; string_item 'b@example.org'; string_item 'Bee'
    string_item 'https://a.example/?x=1&y=2'; string_item '<Ann>'; } >"$DATA_FOLDER/Cat0.dat"
: >"$DATA_FOLDER/Cat1.dat"
before=$(category_files)

start_quillbox quillbox
pid=$E2E_LAST_PID
wait_for_windows

choose e
wait_until 30 "Export to Html did not write Quillbox.html" test -s "$DATA_FOLDER/Quillbox.html"
# The export's message box is titled like the main window.
wait_until 20 "the export did not say it saved the file" window_shown Quillbox "$MAIN"
MESSAGE=$SHOWN
printf '%s\r\n' '<HTML>' '<H1>My Quillbox Links &amp; Notes</H1>' '<HR ALIGN=LEFT SIZE=2><DL>' \
    '<DT><H3>Tom &amp; Jerry</H3><DL>' \
    '<DT><A HREF="https://a.example/?x=1&amp;y=2">&lt;Ann&gt;</A> (https://a.example/?x=1&amp;y=2)' \
    '<DT><A HREF="MAILTO:b@example.org">Bee</A> (b@example.org)' \
    $'<DT><A HREF="">Tab</A> (java\tscript:alert(4))' \
    '</DL>' '<DT><H3>Empty</H3><DL>' '</DL>' '</DL></HTML>' >"$E2E_ROOT/expected.html"
cmp -s "$DATA_FOLDER/Quillbox.html" "$E2E_ROOT/expected.html" ||
    fail "Quillbox.html is not the expected page: $(od -c "$DATA_FOLDER/Quillbox.html" | head -20)"
timeout 20 xdotool windowactivate --sync "$MESSAGE" || fail "could not activate the export's message"
xdotool key Return
wait_until 20 "Enter did not close the export's message" window_gone Quillbox "$MAIN"

open_and_close h Help Escape
open_and_close f 'First Aid!' Escape
open_and_close a 'About Quillbox' Return

after=$(category_files)
[ "$before" = "$after" ] || fail "the category files changed: $(diff <(echo "$before") <(echo "$after"))"

close_main_window
wait_for_exit "$pid" 30 "quillbox still runs after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "quillbox ended with status $EXIT_STATUS"
# The export put the user back in the category they were in.
expect_setting CurCat 1
pass
