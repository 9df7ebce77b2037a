#!/bin/bash
# Categories through the real menus, with the Favorites mirror on: a pasted
# entry gets its shortcut; renaming the category renames its shortcut
# folder; deleting the middle one of three moves the last down, file and
# name, and takes its shortcut folder; creating one adds an empty file and
# its name. Files outside the program's shortcut folder are left alone.
source "$(dirname "$0")/e2elib.sh"

# Opens the Categories menu from the "Category:" label and chooses an item
# by its access key.
categories_menu() {
    xdotool mousemove --window "$MAIN" 20 12 click 3
    wait_until 10 "a right click on 'Category:' did not open the Categories menu" menus_open 1
    xdotool key "$1"
}

# Types a name into the category dialog and takes it with Enter.
name_category() {
    wait_until 20 "the dialog 'Category name' did not open" window_shown 'Category name'
    timeout 20 xdotool windowactivate --sync "$SHOWN" || fail "could not activate the category dialog"
    xdotool key ctrl+a
    xdotool type --delay 30 "$1"
    xdotool key Return
    wait_until 20 "Enter did not close the category dialog" window_gone 'Category name'
}

setting_missing() {
    ! setting "$1" >/dev/null
}

file_is() {
    [ -f "$1" ] && [ "$(od -An -tx1 "$1")" = "$2" ]
}

start_session
FAVORITES=$HOME/Favorites
mkdir -p "$FAVORITES/Quillbox/Work" "$HOME/outside"
printf 'mine' >"$FAVORITES/keep.url"
printf 'mine' >"$HOME/outside/keep.url"
printf 'old' >"$FAVORITES/Quillbox/Work/old.url"
printf 'written' >"$FAVORITES/Quillbox/Work/Work note.url"
preset_settings xPos=7365 yPos=5940 Width=4470 Height=3495 wState=0 NbCat=3 Cat0=Home Cat1=Work Cat2=Play \
    CurCat=0 Fav=1
mkdir -p "$DATA_FOLDER"
{ string_item 'https://play.example/'; string_item 'Play note'; } >"$DATA_FOLDER/Cat2.dat"
{ string_item 'https://work.example/'; string_item 'Work note'; } >"$DATA_FOLDER/Cat1.dat"
play=$(od -An -tx1 "$DATA_FOLDER/Cat2.dat")

start_quillbox quillbox
pid=$E2E_LAST_PID
wait_for_windows
# Menus are told from the icon by the icon's window.
wait_until 30 "the icon did not appear in the notification area" icon_docked

paste_entry 'Docs' 'someone@example.com'
shortcut=$(printf '[InternetShortcut]\r\nURL=MAILTO:someone@example.com\r\n' | od -An -tx1)
wait_until 20 "no shortcut for the pasted entry in Quillbox/Home" file_is "$FAVORITES/Quillbox/Home/Docs.url" "$shortcut"

categories_menu r
name_category 'House+main'
wait_until 20 "the rename did not reach the settings" setting_is Cat0 'House+main'
wait_until 20 "the shortcut folder was not renamed" file_is "$FAVORITES/Quillbox/House_main/Docs.url" "$shortcut"
[ -e "$FAVORITES/Quillbox/Home" ] && fail "the old shortcut folder Home is still there"

# A click on "Category:" shows the next category, Work.
xdotool mousemove --window "$MAIN" 20 12 click 1
categories_menu d
# The question is titled like the main window.
wait_until 20 "the delete question did not appear" window_shown Quillbox "$MAIN"
timeout 20 xdotool windowactivate --sync "$SHOWN" || fail "could not activate the question"
xdotool key alt+y
wait_until 20 "NbCat did not become 2" setting_is NbCat 2
setting_is Cat1 Play || fail "Cat1 is '$(setting Cat1)', expected Play"
setting_missing Cat2 || fail "Cat2 is still in the settings"
file_is "$DATA_FOLDER/Cat1.dat" "$play" || fail "Cat1.dat does not hold what Cat2.dat held"
[ -e "$DATA_FOLDER/Cat2.dat" ] && fail "Cat2.dat is still there"
# Only the shortcut its entry would have written goes; the folder stays for
# what else is in it.
[ -e "$FAVORITES/Quillbox/Work/Work note.url" ] && fail "the shortcut of the deleted category is still there"
file_is "$FAVORITES/Quillbox/Work/old.url" "$(printf 'old' | od -An -tx1)" ||
    fail "a file in the deleted category's folder that none of its entries wrote is gone"

categories_menu c
name_category 'Trips'
wait_until 20 "the created category did not reach the settings" setting_is Cat2 Trips
setting_is NbCat 3 || fail "NbCat is '$(setting NbCat)', expected 3"
[ -f "$DATA_FOLDER/Cat2.dat" ] && [ ! -s "$DATA_FOLDER/Cat2.dat" ] || fail "Cat2.dat is not there, empty"

close_main_window
wait_for_exit "$pid" 30 "quillbox still runs after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "quillbox ended with status $EXIT_STATUS"
file_is "$DATA_FOLDER/Cat0.dat" "$(one_entry_file 'Docs' 'someone@example.com')" ||
    fail "Cat0.dat does not hold the pasted entry"
[ "$(cat "$FAVORITES/keep.url")" = mine ] && [ "$(cat "$HOME/outside/keep.url")" = mine ] ||
    fail "a file outside the program's shortcut folder changed"
[ "$(find "$FAVORITES" -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')" = \
    "$FAVORITES/Quillbox $FAVORITES/Quillbox/House_main $FAVORITES/Quillbox/House_main/Docs.url $FAVORITES/Quillbox/Work $FAVORITES/Quillbox/Work/old.url $FAVORITES/keep.url " ] ||
    fail "the Favorites folder holds: $(find "$FAVORITES" -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')"
pass
