#!/bin/bash
# From the real menu: "Restore from Backup..." shows the backups, Enter
# restores the newest after the question, and the collection becomes the
# backup's, names in the settings too; the collection as it was is backed up
# first.
source "$(dirname "$0")/e2elib.sh"

start_session
preset_settings xPos=7365 yPos=5940 Width=4470 Height=3495 wState=0 NbCat=2 Cat0=Work Cat1=Home CurCat=1
mkdir -p "$DATA_FOLDER"
{ string_item 'https://work.example/'; string_item 'Work now'; } >"$DATA_FOLDER/Cat0.dat"
{ string_item 'https://home.example/'; string_item 'Home now'; } >"$DATA_FOLDER/Cat1.dat"
cp "$DATA_FOLDER/Cat0.dat" "$E2E_ROOT/work now.dat"
# Yesterday's backup: three categories.
backup="$DATA_FOLDER/backups/$(date -d yesterday +%F)"
mkdir -p "$backup"
printf 'Quillbox categories\r\nCat0.dat\tOld work\r\nCat1.dat\tOld home\r\nCat2.dat\tThird\r\n' >"$backup/Categories.txt"
{ string_item 'https://old.example/'; string_item 'Old'; } >"$backup/Cat0.dat"
: >"$backup/Cat1.dat"
{ string_item 'https://third.example/'; string_item 'Third'; } >"$backup/Cat2.dat"

start_quillbox quillbox
pid=$E2E_LAST_PID
wait_for_windows

xdotool mousemove --sync 0 0
open_icon_menu
xdotool key b
wait_until 20 "the menu's 'b' item did not open Restore from Backup" window_shown 'Restore from Backup'
timeout 20 xdotool windowactivate --sync "$SHOWN" || fail "could not activate Restore from Backup"
# The newest backup is chosen; Restore is the default button.
xdotool key Return
wait_until 20 "the restore did not ask first" window_shown Quillbox "$MAIN"
timeout 20 xdotool windowactivate --sync "$SHOWN" || fail "could not activate the question"
xdotool key alt+y
wait_until 20 "NbCat did not become 3" setting_is NbCat 3
expect_setting Cat0 'Old work'
expect_setting Cat2 'Third'
for n in 0 1 2; do
    cmp -s "$DATA_FOLDER/Cat$n.dat" "$backup/Cat$n.dat" || fail "Cat$n.dat is not the backup's"
done
# The collection as it was is today's backup.
today="$DATA_FOLDER/backups/$(date +%F)"
cmp -s "$today/Cat0.dat" "$E2E_ROOT/work now.dat" || fail "today's backup does not hold the collection as it was"
grep -q $'Cat1.dat\tHome' "$today/Categories.txt" || fail "today's backup does not list Home"
# The restore tells where that backup is.
wait_until 20 "the restore did not say it was done" window_shown Quillbox "$MAIN"
timeout 20 xdotool windowactivate --sync "$SHOWN" || fail "could not activate the restore's message"
xdotool key Return
wait_until 20 "Enter did not close the restore's message" window_gone Quillbox "$MAIN"

close_main_window
wait_for_exit "$pid" 30 "quillbox still runs after its main window's close box"
[ "$EXIT_STATUS" -eq 0 ] || fail "quillbox ended with status $EXIT_STATUS"
pass
