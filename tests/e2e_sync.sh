#!/bin/bash
# Two machines over one synced folder: two copies of Quillbox, each with its
# own HOME, settings and display, each with its data folder in a folder that
# a Syncthing instance of its own keeps alike with the other's, over
# loopback. An entry saved on A shows on B while B runs; a category renamed
# on A is renamed on B; the same category changed on both while they cannot
# reach each other ends with both changes on both, the conflict copy kept in
# "merged"; a category deleted on A while B shows another leaves every other
# category's entries whole on both.
source "$(dirname "$0")/e2elib.sh"
source "$(dirname "$0")/synclib.sh"

TOP=$E2E_ROOT

# A desktop of its own for machine $1 (folders, display, window manager,
# tray), its variables kept for `machine`.
start_machine() {
    E2E_ROOT=$TOP/$1
    mkdir -p "$E2E_ROOT"
    private_environment
    start_display
    start_bg openbox openbox
    wait_until 30 "openbox did not take over the display of $1" window_manager_running
    start_tray
    SYNCED=$TOP/synced-$1
    mkdir -p "$SYNCED"
    local variable
    for variable in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR XAUTHORITY DISPLAY \
        DATA_FOLDER SETTINGS_FILE PANEL SYNCED; do
        printf 'export %s=%q\n' "$variable" "${!variable}"
    done >"$TOP/$1.env"
    cat "$E2E_ROOT/pids" >>"$TOP/pids"
    E2E_ROOT=$TOP
}

# This shell now acts on machine $1.
machine() {
    source "$TOP/$1.env"
    MACHINE=$1
}

# Rows top to bottom, "link|note" each, as a category file.
category_file() {
    local row
    for ((row = $# ; row >= 1; row--)); do
        string_item "${!row%%|*}"
        string_item "${!row#*|}"
    done
}

# The links of a category file, top row first, one per line.
links_of() {
    perl -e 'local $/; my $b = <STDIN>; my @items; my $p = 0;
        while ($p + 4 <= length $b) { my (undef, $l) = unpack("vv", substr($b, $p, 4));
            push @items, substr($b, $p + 4, $l); $p += 4 + $l }
        my @links; for (my $i = 0; $i + 1 < @items; $i += 2) { unshift @links, $items[$i] }
        print map { "$_\n" } @links' <"$1"
}

holds_links() {
    [ -f "$1" ] && [ "$(links_of "$1" | tr '\n' ' ')" = "$2" ]
}

quillbox_on() {
    machine "$1"
    preset_settings xPos=1000 yPos=1000 Width=4470 Height=3495 wState=0 NbCat=1 Cat0=Old CurCat="$2" \
        "DataFolder=$SYNCED"
    start_quillbox "quillbox-$1"
    printf -v "PID_$1" '%s' "$E2E_LAST_PID"
    wait_for_windows
    printf -v "MAIN_$1" '%s' "$MAIN"
    printf -v "TARGET_$1" '%s' "$TARGET"
}

# On machine $1: "&Save Data" from the icon's menu.
save_data() {
    machine "$1"
    open_icon_menu
    xdotool key s
}

clipboard_is() {
    [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "$1" ]
}

# "Copy this Link to the Clipboard" on the top row of machine $1's list
# copies $2; the copy is given a moment to reach the clipboard.
top_row_copies() {
    timeout 20 xdotool windowactivate --sync "$MAIN" || fail "could not activate the main window of $1"
    # The top row selected, then its menu.
    xdotool mousemove --window "$MAIN" 60 36 click 1
    xdotool click 3
    wait_until 10 "a right click on the list of $1 did not open the Links menu" menus_open 1
    xdotool key o
    local end=$((SECONDS + 2))
    until clipboard_is "$2"; do
        ((SECONDS < end)) || return 1
        sleep 0.2
    done
}

# On machine $1: the top row of the list shown is the link $2, as "Copy this
# Link to the Clipboard" on it tells. Once Syncthing is done, Quillbox
# still waits for the folder to be quiet before it reads what came, so the
# row is copied again until it is that link.
top_link_shown() {
    local main_var=MAIN_$1
    machine "$1"
    MAIN=${!main_var}
    wait_until 20 "the top row shown on $1 is not $2" top_row_copies "$1" "$2"
}

start_watchdog
start_machine A
start_machine B
machine A
{
    printf 'Quillbox categories\r\n'
    printf 'Cat0.dat\tWork\r\nCat1.dat\tHome\r\nCat2.dat\tLater\r\n'
} >"$TOP/synced-A/Categories.txt"
category_file 'https://work.example/1|work one' 'https://work.example/2|work two' >"$TOP/synced-A/Cat0.dat"
category_file 'https://home.example/1|home one' >"$TOP/synced-A/Cat1.dat"
category_file 'https://later.example/1|later one' >"$TOP/synced-A/Cat2.dat"
sync_pair A B "$TOP/synced-A" "$TOP/synced-B"
sync_settle A B
holds_links "$TOP/synced-B/Cat0.dat" 'https://work.example/1 https://work.example/2 ' ||
    fail "the collection did not reach B before Quillbox started"

quillbox_on A 0
quillbox_on B 0

# An entry saved on A shows on B, which runs with nothing unsaved.
machine A
TARGET=$TARGET_A
paste_entry 'from A' 'https://a.example/'
save_data A
wait_until 20 "A did not save Work" holds_links "$TOP/synced-A/Cat0.dat" \
    'https://a.example/ https://work.example/1 https://work.example/2 '
sync_settle A B
top_link_shown B 'https://a.example/'

# A category renamed on A is renamed on B.
machine A
MAIN=$MAIN_A
xdotool mousemove --window "$MAIN" 20 12 click 3
wait_until 10 "a right click on 'Category:' did not open the Categories menu" menus_open 1
xdotool key r
wait_until 20 "the dialog 'Category name' did not open" window_shown 'Category name'
timeout 20 xdotool windowactivate --sync "$SHOWN" || fail "could not activate the category dialog"
xdotool key ctrl+a
xdotool type --delay 30 'Job'
xdotool key Return
wait_until 20 "the rename did not reach the names file of A" grep -q $'Cat0.dat\tJob' "$TOP/synced-A/Categories.txt"
sync_settle A B
machine B
wait_until 20 "B did not take the new name into its settings" setting_is Cat0 Job

# The same category changed on both while they cannot reach each other.
sync_pause A B
sync_pause B A
machine A
TARGET=$TARGET_A
paste_entry 'only on A' 'https://only-a.example/'
save_data A
wait_until 20 "A did not save Job" holds_links "$TOP/synced-A/Cat0.dat" \
    'https://only-a.example/ https://a.example/ https://work.example/1 https://work.example/2 '
machine B
TARGET=$TARGET_B
paste_entry 'only on B' 'https://only-b.example/'
save_data B
wait_until 20 "B did not save Job" holds_links "$TOP/synced-B/Cat0.dat" \
    'https://only-b.example/ https://a.example/ https://work.example/1 https://work.example/2 '
sync_resume A B
sync_resume B A
wait_until 60 "A and B did not reconnect" sync_connected A B
sync_settle A B
both_merged() {
    local side
    for side in A B; do
        links_of "$TOP/synced-$side/Cat0.dat" | grep -qx 'https://only-a.example/' &&
            links_of "$TOP/synced-$side/Cat0.dat" | grep -qx 'https://only-b.example/' || return 1
        ls "$TOP/synced-$side"/merged/Cat0.sync-conflict-*.dat >/dev/null 2>&1 || return 1
        ls "$TOP/synced-$side"/Cat0.sync-conflict-*.dat >/dev/null 2>&1 && return 1
    done
    return 0
}
settled_and_merged() {
    sync_settle A B && both_merged
}
wait_until 90 "both changes did not end on both machines, the conflict copy in merged" settled_and_merged
# The machine that merged the conflict copy says so, once.
told=0
for side in A B; do
    machine "$side"
    main_var=MAIN_$side
    if window_shown Quillbox "${!main_var}"; then
        told=$((told + 1))
        notice=$SHOWN
        timeout 20 xdotool windowactivate --sync "$notice" || fail "could not activate the notice on $side"
        xdotool key Return
        wait_until 20 "the notice on $side did not close" eval '! viewable "$notice"'
    fi
done
((told >= 1)) || fail "neither machine told of the merged conflict copy"

# A category deleted on A while B shows another.
machine B
MAIN=$MAIN_B
xdotool mousemove --window "$MAIN" 20 12 click 1
top_link_shown B 'https://home.example/1'
machine A
MAIN=$MAIN_A
xdotool mousemove --window "$MAIN" 20 12 click 1
top_link_shown A 'https://home.example/1'
xdotool mousemove --window "$MAIN" 20 12 click 1
top_link_shown A 'https://later.example/1'
xdotool mousemove --window "$MAIN" 20 12 click 3
wait_until 10 "a right click on 'Category:' did not open the Categories menu" menus_open 1
xdotool key d
wait_until 20 "the delete question did not appear" window_shown Quillbox "$MAIN"
timeout 20 xdotool windowactivate --sync "$SHOWN" || fail "could not activate the question"
xdotool key alt+y
wait_until 20 "A did not delete Later" eval '! grep -q Later "$TOP/synced-A/Categories.txt"'
sync_settle A B
machine B
wait_until 20 "B did not take the delete into its settings" setting_is NbCat 2
top_link_shown B 'https://home.example/1'
for side in A B; do
    [ -e "$TOP/synced-$side/Cat2.dat" ] && fail "Cat2.dat of the deleted category is still on $side"
    holds_links "$TOP/synced-$side/Cat1.dat" 'https://home.example/1 ' || fail "Home changed on $side"
    links_of "$TOP/synced-$side/Cat0.dat" | grep -qx 'https://only-b.example/' || fail "Job lost entries on $side"
done

for side in A B; do
    machine "$side"
    pid_var=PID_$side
    kill "${!pid_var}"
    wait_for_exit "${!pid_var}" 30 "Quillbox on $side did not quit"
done
pass
