#!/bin/bash
# From the real menu: "&Import from Html..." opens the file dialog, a path
# typed into it imports a browser's bookmark page with nested folders, and
# the summary is shown. The root's bookmarks and each top-level folder land
# in the category of their name (created when missing), deeper folders with
# their path in front of the note; a link already kept is not added again;
# the folder of the page is remembered.
source "$(dirname "$0")/e2elib.sh"

file_dialog_shown() {
    FILE_DIALOG=$(program_windows 'Import from Html' | head -n 1)
    [ -n "$FILE_DIALOG" ] && viewable "$FILE_DIALOG"
}

file_dialog_gone() {
    ! file_dialog_shown
}

# The summary's message box is titled like the main window.
message_shown() {
    [ "$(count_program_windows Quillbox)" -eq 2 ]
}

message_gone() {
    [ "$(count_program_windows Quillbox)" -eq 1 ]
}

file_holds() {
    [ -f "$1" ] && [ "$(od -An -tx1 "$1")" = "$2" ]
}

start_session
preset_settings xPos=7365 yPos=5940 Width=4470 Height=3495 wState=0 NbCat=1 'Cat0=Bookmarks Toolbar' CurCat=0
mkdir -p "$DATA_FOLDER" "$HOME/pages"
string_item 'https://kept.example/' >"$DATA_FOLDER/Cat0.dat"
string_item 'Kept' >>"$DATA_FOLDER/Cat0.dat"
cat >"$HOME/pages/bookmarks.html" <<'EOF'
<!DOCTYPE NETSCAPE-Bookmark-file-1>
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks Menu</H1>
<DL><p>
    <DT><A HREF="https://loose.example/" ADD_DATE="1">Loose &amp; free</A>
    <DT><H3 PERSONAL_TOOLBAR_FOLDER="true">Bookmarks Toolbar</H3>
    <DL><p>
        <DT><A HREF="https://kept.example/">Kept again</A>
        <DT><H3>Dev</H3>
        <DL><p>
            <DT><H3>Qt</H3>
            <DL><p>
                <DT><A HREF="https://doc.qt.io/">Qt docs</A>
            </DL><p>
        </DL><p>
    </DL><p>
</DL>
EOF

start_quillbox quillbox
pid=$E2E_LAST_PID
wait_for_windows

xdotool mousemove --sync 0 0
open_icon_menu
xdotool key i
wait_until 20 "Import from Html did not open the file dialog" file_dialog_shown
timeout 20 xdotool windowactivate --sync "$FILE_DIALOG" || fail "could not activate the file dialog"
xdotool type --delay 20 "$HOME/pages/bookmarks.html"
xdotool key Return
wait_until 20 "Enter did not close the file dialog" file_dialog_gone
wait_until 30 "the import did not show its summary" message_shown

# The Toolbar's new entry on top of the one it kept; the root's bookmark
# in a new category named after the root.
expected0=$({ string_item 'https://kept.example/'; string_item 'Kept'; string_item 'https://doc.qt.io/'
    string_item 'Dev/Qt: Qt docs'; } | od -An -tx1)
expected1=$({ string_item 'https://loose.example/'; string_item 'Loose & free'; } | od -An -tx1)
wait_until 20 "Cat0.dat does not hold the Toolbar's entries" file_holds "$DATA_FOLDER/Cat0.dat" "$expected0"
wait_until 20 "Cat1.dat does not hold the root's bookmark" file_holds "$DATA_FOLDER/Cat1.dat" "$expected1"
expect_setting NbCat 2
expect_setting Cat1 'Bookmarks Menu'
expect_setting ImportFolder "$HOME/pages"

MESSAGE=$(program_windows Quillbox | grep -vx "$MAIN" | head -n 1)
timeout 20 xdotool windowactivate --sync "$MESSAGE" || fail "could not activate the summary"
xdotool key Return
wait_until 20 "Enter did not close the summary" message_gone

close_main_window
wait_for_exit "$pid" 30 "quillbox still runs after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "quillbox ended with status $EXIT_STATUS"
expect_setting CurCat 0
pass
