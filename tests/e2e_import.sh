#!/bin/bash
# From the real menu: "&Import from Html..." opens the file dialog, a path
# typed into it imports a browser's bookmark page with nested folders, and
# the summary is shown. The browser's root folders hold the categories: the
# folders in them, and each root's loose bookmarks, land in the category of
# their name (created when missing), deeper folders with their path in front
# of the note; a link already kept (by the rule of "Already in") is not added
# again; a disguised script link is left out; the first category that
# received entries is shown; the folder of the page is remembered.
source "$(dirname "$0")/e2elib.sh"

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
        <DT><A HREF="HTTPS://Kept.example">Kept again</A>
        <DT><A HREF="java&#x09;script:alert(4)">Script</A>
        <DT><H3>Dev</H3>
        <DL><p>
            <DT><H3>Qt</H3>
            <DL><p>
                <DT><A HREF="https://doc.qt.io/">Qt docs</A>
            </DL><p>
        </DL><p>
    </DL><p>
    <DT><H3 UNFILED_BOOKMARKS_FOLDER="true">Other Bookmarks</H3>
    <DL><p>
        <DT><A HREF="https://later.example/">Later</A>
    </DL><p>
</DL>
EOF

start_quillbox quillbox
pid=$E2E_LAST_PID
wait_for_windows

xdotool mousemove --sync 0 0
open_icon_menu
xdotool key i
wait_until 20 "Import from Html did not open the file dialog" window_shown 'Import from Html'
timeout 20 xdotool windowactivate --sync "$SHOWN" || fail "could not activate the file dialog"
xdotool type --delay 20 "$HOME/pages/bookmarks.html"
xdotool key Return
wait_until 20 "Enter did not close the file dialog" window_gone 'Import from Html'
# The summary's message box is titled like the main window.
wait_until 30 "the import did not show its summary" window_shown Quillbox "$MAIN"
MESSAGE=$SHOWN

# The Toolbar keeps its one entry; the menu's loose bookmark in a new
# category named after it; the folder Dev in the Toolbar a category of its
# own, its subfolder in front of the note; Other Bookmarks' loose one in a
# category named after that root.
expected0=$({ string_item 'https://kept.example/'; string_item 'Kept'; } | od -An -tx1)
expected1=$({ string_item 'https://loose.example/'; string_item 'Loose & free'; } | od -An -tx1)
expected2=$({ string_item 'https://doc.qt.io/'; string_item 'Qt: Qt docs'; } | od -An -tx1)
expected3=$({ string_item 'https://later.example/'; string_item 'Later'; } | od -An -tx1)
wait_until 20 "Cat1.dat does not hold the menu's bookmark" file_holds "$DATA_FOLDER/Cat1.dat" "$expected1"
wait_until 20 "Cat2.dat does not hold Dev's bookmark" file_holds "$DATA_FOLDER/Cat2.dat" "$expected2"
wait_until 20 "Cat3.dat does not hold Other Bookmarks' bookmark" file_holds "$DATA_FOLDER/Cat3.dat" "$expected3"
file_holds "$DATA_FOLDER/Cat0.dat" "$expected0" || fail "Cat0.dat changed: a kept link was added again"
expect_setting NbCat 4
expect_setting Cat1 'Bookmarks Menu'
expect_setting Cat2 'Dev'
expect_setting Cat3 'Other Bookmarks'
expect_setting ImportFolder "$HOME/pages"

timeout 20 xdotool windowactivate --sync "$MESSAGE" || fail "could not activate the summary"
xdotool key Return
wait_until 20 "Enter did not close the summary" window_gone Quillbox "$MAIN"

close_main_window
wait_for_exit "$pid" 30 "quillbox still runs after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "quillbox ended with status $EXIT_STATUS"
expect_setting CurCat 1
pass
