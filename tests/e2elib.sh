# Shared by the tests/e2e_*.sh scripts, which source it with the path of the
# quillbox binary as their first argument.
#
# Each script gets a desktop of its own: private HOME and XDG folders, an
# Xvfb display, openbox as window manager and trayer as notification area.
# Everything started here is ended when the script exits, and by a watchdog
# if the script itself is killed (a CTest timeout).

set -u

QUILLBOX=${1:-}
if [ -z "$QUILLBOX" ] || [ ! -x "$QUILLBOX" ]; then
    echo "usage: bash $0 path/to/quillbox (got '${QUILLBOX}')" >&2
    exit 2
fi

for tool in Xvfb openbox trayer xdotool xprop xwininfo xev; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done

E2E_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/quillbox-e2e.XXXXXX") || exit 1
E2E_PIDS=()
E2E_WATCHDOG=

alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

any_started_alive() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        alive "$pid" && return 0
    done
    return 1
}

e2e_cleanup() {
    local pid i
    [ -n "$E2E_WATCHDOG" ] && kill "$E2E_WATCHDOG" 2>/dev/null
    # Newest first: the program before the tray, the tray before the display.
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        kill "${E2E_PIDS[i]}" 2>/dev/null
    done
    for i in $(seq 50); do
        any_started_alive || break
        sleep 0.1
    done
    for pid in "${E2E_PIDS[@]}"; do
        kill -9 "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$E2E_ROOT"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    local log
    echo "FAIL: $*" >&2
    for log in "$E2E_ROOT"/*.log; do
        if [ ! -s "$log" ] || [ "${log##*/}" = xev.log ]; then
            continue
        fi
        echo "--- ${log##*/} (last lines)" >&2
        tail -n 20 "$log" >&2
    done
    exit 1
}

pass() {
    echo "PASS: ${0##*/}"
    exit 0
}

# Starts a command in the background with its output in $E2E_ROOT/<name>.log;
# its process id is left in E2E_LAST_PID and ended at cleanup.
start_bg() {
    local name=$1
    shift
    "$@" >"$E2E_ROOT/$name.log" 2>&1 &
    E2E_LAST_PID=$!
    E2E_PIDS+=("$E2E_LAST_PID")
    echo "$E2E_LAST_PID" >>"$E2E_ROOT/pids"
}

# Runs the command (in this shell) until it succeeds; fails the test with
# the given reason once the given number of seconds have passed.
wait_until() {
    local seconds=$1 reason=$2
    shift 2
    local end=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < end)) || fail "$reason (waited ${seconds}s)"
        sleep 0.2
    done
}

# Fails the test when the command stops succeeding within the given seconds.
# Used where the right outcome is that nothing happens.
holds_for() {
    local seconds=$1 reason=$2
    shift 2
    local end=$((SECONDS + seconds))
    while ((SECONDS < end)); do
        "$@" || fail "$reason"
        sleep 0.2
    done
}

start_watchdog() {
    (
        trap '' INT
        while kill -0 $$ 2>/dev/null; do sleep 1; done
        [ -f "$E2E_ROOT/pids" ] && xargs -r kill -9 <"$E2E_ROOT/pids"
        rm -rf "$E2E_ROOT"
    ) >/dev/null 2>&1 &
    E2E_WATCHDOG=$!
}

private_environment() {
    mkdir -p "$E2E_ROOT/home" "$E2E_ROOT/config" "$E2E_ROOT/data" "$E2E_ROOT/cache" "$E2E_ROOT/runtime"
    chmod 700 "$E2E_ROOT/runtime"
    export HOME=$E2E_ROOT/home
    export XDG_CONFIG_HOME=$E2E_ROOT/config
    export XDG_DATA_HOME=$E2E_ROOT/data
    export XDG_CACHE_HOME=$E2E_ROOT/cache
    export XDG_RUNTIME_DIR=$E2E_ROOT/runtime
    export XAUTHORITY=$E2E_ROOT/Xauthority
    # No session bus: the icon must go to trayer through the X11 protocol,
    # and nothing may reach the desktop session of whoever runs the tests.
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_ROOT/no-bus
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
    DATA_FOLDER=$XDG_DATA_HOME/Quillbox
    SETTINGS_FILE=$XDG_CONFIG_HOME/Quillbox/Quillbox.conf
}

display_ready() {
    [ -s "$E2E_ROOT/display" ]
}

start_display() {
    # Xvfb picks a free display number itself and writes it once it accepts
    # connections.
    exec 3>"$E2E_ROOT/display"
    start_bg xvfb Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp
    exec 3>&-
    wait_until 30 "Xvfb did not start" display_ready
    DISPLAY=:$(head -n 1 "$E2E_ROOT/display")
    export DISPLAY
}

# An X display number that no server on this machine has taken, in FREE_DISPLAY.
free_display() {
    FREE_DISPLAY=90
    while [ -e "/tmp/.X11-unix/X$FREE_DISPLAY" ] || [ -e "/tmp/.X$FREE_DISPLAY-lock" ]; do
        FREE_DISPLAY=$((FREE_DISPLAY + 1))
    done
}

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

xev_listening() {
    xprop -root -f _QUILLBOX_E2E_PROBE 8s -set _QUILLBOX_E2E_PROBE ready
    grep -q _QUILLBOX_E2E_PROBE "$E2E_ROOT/xev.log"
}

tray_manager_announced() {
    grep -q '(MANAGER)' "$E2E_ROOT/xev.log"
}

find_panel() {
    local w
    for w in $(xdotool search --classname '^panel$' 2>/dev/null); do
        xprop -id "$w" WM_CLASS 2>/dev/null | grep -q '"panel", "trayer"' && viewable "$w" && PANEL=$w && return 0
    done
    return 1
}

start_tray() {
    # The program asks at start-up whether there is a notification area, so
    # the tray must own it before the program starts: wait for the MANAGER
    # message the tray sends to the root window when it takes it.
    start_bg xev xev -root -event structure -event property
    local xev_pid=$E2E_LAST_PID
    wait_until 20 "xev did not start listening on the root window" xev_listening
    start_bg trayer trayer --edge "${TRAY_EDGE:-bottom}" --align "${TRAY_ALIGN:-right}" \
        --widthtype pixel --width 120 --heighttype pixel --height 24 --SetPartialStrut true
    wait_until 30 "trayer did not take the notification area" tray_manager_announced
    kill "$xev_pid" 2>/dev/null
    wait_until 30 "trayer's panel did not appear" find_panel
}

# A private desktop: folders, display, window manager, notification area
# (a panel that keeps windows off its edge of the screen, at the bottom
# right unless TRAY_EDGE and TRAY_ALIGN say otherwise).
start_session() {
    start_watchdog
    private_environment
    start_display
    start_bg openbox openbox
    wait_until 30 "openbox did not take over the display" window_manager_running
    start_tray
}

# Starts a copy of the program; its process id is left in E2E_LAST_PID.
start_quillbox() {
    start_bg "$1" "$QUILLBOX"
}

viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# The window manager lists it among its clients (task bar entries).
managed() {
    xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -Eq "[#,] $(printf '0x%x' "$1")(,|\$)"
}

# The windows of any program titled exactly $1 that the window manager
# handles. Left out: popup menus and the tray icon (override-redirect), which
# may carry the application name too.
titled_windows() {
    local w
    for w in $(xdotool search --name "^$1\$" 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: no' && echo "$w"
    done
}

# The program's windows titled exactly $1 that the window manager handles.
# Left out as well: Qt's hidden leader window (no WM_CLASS).
program_windows() {
    local w
    for w in $(titled_windows "$1"); do
        xprop -id "$w" WM_CLASS 2>/dev/null | grep -q '"quillbox", "Quillbox"' && echo "$w"
    done
}

count_program_windows() {
    program_windows "$1" | wc -l
}

# A window titled exactly $1 is on screen, other than the window $2 when it
# is given (a message box titled like the main window); it is left in SHOWN.
# A window just closed may linger unmapped beside the one shown, so each
# window of that title is looked at.
window_shown() {
    local w
    for w in $(titled_windows "$1"); do
        [ "$w" != "${2:-}" ] && viewable "$w" && SHOWN=$w && return 0
    done
    return 1
}

window_gone() {
    ! window_shown "$@"
}

main_window_shown() {
    window_shown Quillbox && MAIN=$SHOWN
}

target_window_shown() {
    window_shown Target && TARGET=$SHOWN
}

# A settings file written before the program starts, from lines key=value.
preset_settings() {
    mkdir -p "$(dirname "$SETTINGS_FILE")"
    { echo '[Settings]'; printf '%s\n' "$@"; } >"$SETTINGS_FILE"
}

# The window manager has put its frame around the window.
framed() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = '
}

# A window's outer (frame) geometry in pixels, from its client area and the
# frame the window manager reports: OUTER_X, OUTER_Y, OUTER_W, OUTER_H, and
# the frame in FRAME_LEFT, FRAME_RIGHT, FRAME_TOP, FRAME_BOTTOM.
outer_geometry() {
    local extents
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print "CLIENT_X=" $4 }
        /Absolute upper-left Y/ { print "CLIENT_Y=" $4 } /Width:/ { print "CLIENT_W=" $2 }
        /Height:/ { print "CLIENT_H=" $2 }')"
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p')
    IFS=', ' read -r FRAME_LEFT FRAME_RIGHT FRAME_TOP FRAME_BOTTOM <<<"${extents:-0, 0, 0, 0}"
    OUTER_X=$((CLIENT_X - FRAME_LEFT))
    OUTER_Y=$((CLIENT_Y - FRAME_TOP))
    OUTER_W=$((CLIENT_W + FRAME_LEFT + FRAME_RIGHT))
    OUTER_H=$((CLIENT_H + FRAME_TOP + FRAME_BOTTOM))
}

# True when the window's outer geometry is exactly "x y width height".
outer_is() {
    framed "$1" && outer_geometry "$1" && [ "$OUTER_X $OUTER_Y $OUTER_W $OUTER_H" = "$2" ]
}

# The icon: the program's window that trayer has embedded in its panel.
icon_docked() {
    ICON=$(xwininfo -tree -id "$PANEL" 2>/dev/null | awk '/\("quillbox" "Quillbox"\)/ { print $1; exit }')
    [ -n "$ICON" ] && viewable "$ICON"
}

# At least $1 popup menus of the program are open (a submenu is one more):
# windows of its own that bypass the window manager, other than the icon.
menus_open() {
    local w open=0
    for w in $(xdotool search --classname '^quillbox$' 2>/dev/null); do
        ((w == ICON)) && continue
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && viewable "$w" && ((open += 1))
    done
    ((open >= $1))
}

# Opens the icon's menu, the Target window's Menu, with a right click.
# Moves the pointer to x y and waits until it is there. xdotool's own
# --sync would wait for a motion that never comes when it is there already.
move_pointer() {
    [ "$(xdotool getmouselocation | cut -d' ' -f1-2)" = "x:$1 y:$2" ] || xdotool mousemove --sync "$1" "$2"
}

open_icon_menu() {
    wait_until 30 "the icon did not appear in the notification area" icon_docked
    eval "$(xdotool getwindowgeometry --shell "$ICON")"
    move_pointer $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    xdotool click 3
    wait_until 10 "a right click on the icon did not open its menu" menus_open 1
}

# Waits for both windows of a fresh start; sets MAIN and TARGET.
wait_for_windows() {
    wait_until 60 "the main window 'Quillbox' did not appear" main_window_shown
    wait_until 30 "the window 'Target' did not appear" target_window_shown
}

# Closes the main window with its close box (alt+F4 through openbox).
close_main_window() {
    timeout 20 xdotool windowactivate --sync "$MAIN" ||
        fail "could not activate the main window $MAIN to close it"
    xdotool key --clearmodifiers alt+F4
}

process_ended() {
    ! alive "$1"
}

# Waits for the process to end; its exit status is left in EXIT_STATUS.
wait_for_exit() {
    local pid=$1 seconds=$2 reason=$3
    wait_until "$seconds" "$reason" process_ended "$pid"
    wait "$pid"
    EXIT_STATUS=$?
}

link_dialog_shown() {
    window_shown 'Link & Note' && DIALOG=$SHOWN
}

link_dialog_gone() {
    window_gone 'Link & Note'
}

# Puts "note TAB link" on the clipboard, double-clicks the Target window and
# takes the Link & Note dialog with Enter: the entry is added, unsaved.
paste_entry() {
    printf '%s\t%s' "$1" "$2" >"$E2E_ROOT/clip"
    # xclip serves the clipboard for as long as it runs.
    start_bg xclip xclip -quiet -selection clipboard -i "$E2E_ROOT/clip"
    xdotool mousemove --window "$TARGET" 20 30 click --repeat 2 --delay 80 1
    wait_until 20 "a double click on the Target window did not open the Link & Note dialog" link_dialog_shown
    timeout 20 xdotool windowactivate --sync "$DIALOG" || fail "could not activate the dialog"
    xdotool key Return
    wait_until 20 "Enter did not close the Link & Note dialog" link_dialog_gone
}

# A string item of a category file (texts under 256 bytes).
string_item() {
    printf '\x08\x00'
    printf "\\x$(printf %02x "${#1}")"
    printf '\x00%s' "$1"
}

# The bytes of a one-entry category file (note, link), as od prints them.
one_entry_file() {
    { string_item "$2"; string_item "$1"; } | od -An -tx1
}

# The value of a key in the [Settings] group of the settings file; status 1
# when the key is missing.
setting() {
    awk -v key="$1" '
        /^\[/ { group = $0; next }
        group == "[Settings]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); found = 1; exit }
        END { exit !found }' "$SETTINGS_FILE"
}

setting_is() {
    [ "$(setting "$1")" = "$2" ]
}

expect_setting() {
    local value
    value=$(setting "$1") || fail "$SETTINGS_FILE has no key $1 in [Settings]"
    [ "$value" = "$2" ] || fail "setting $1 is '$value', expected '$2'"
}

expect_numeric_setting() {
    local value
    value=$(setting "$1") || fail "$SETTINGS_FILE has no key $1 in [Settings]"
    [[ $value =~ ^-?[0-9]+([.,][0-9]+)?$ ]] || fail "setting $1 is '$value', expected a number"
}

# Files under the settings and data folders with size, time and contents.
snapshot_files() {
    find "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" -type f -printf '%p %s %T@\n' | sort
    find "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" -type f -exec sha256sum {} + | sort
}
