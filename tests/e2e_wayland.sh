#!/bin/bash
# On a Wayland desktop (Weston) that has XWayland, Quillbox runs on X11
# through XWayland: its windows are X windows there, it asks the window
# manager to keep the Target window on top, and a drop from an X11 program
# reaches the Target window. Without XWayland it runs on Wayland itself,
# says that the Target window cannot stay on top there, and its shut-down
# keeps the places of the windows that an X session stored while it saves
# the rest.
#
# The Weston with XWayland runs in a window of a private Xvfb, which gives
# it a pointer and a keyboard: xdotool drives them there, and Weston passes
# what they do on to XWayland as a person's input.
source "$(dirname "$0")/e2elib.sh"

DRAGSOURCE=${QUILLBOX_DRAGSOURCE:-}
[ -x "$DRAGSOURCE" ] || fail "QUILLBOX_DRAGSOURCE does not name the drag source program ('$DRAGSOURCE')"
for tool in weston Xwayland xtrace xlsatoms; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

start_watchdog
private_environment
start_display
OUTER=$DISPLAY
# Quillbox makes its own choice of platform here.
unset QT_QPA_PLATFORM DISPLAY
export XDG_SESSION_TYPE=wayland

# Input, through the Xvfb that Weston's window is in.
input() {
    DISPLAY=$OUTER xdotool "$@"
}

wayland_socket() {
    [ -S "$XDG_RUNTIME_DIR/$1" ]
}

xwayland_listening() {
    XWAYLAND=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_ROOT/$1.log")
    [ -n "$XWAYLAND" ]
}

# A Weston whose Wayland display is named $1, with the further options
# given.
start_weston() {
    local name=$1
    shift
    start_bg "$name" weston --socket="$name" --idle-time=0 --width=1024 --height=768 "$@"
    wait_until 30 "weston did not open its Wayland display $name" wayland_socket "$name"
}

weston_window_shown() {
    WESTON_WINDOW=$(DISPLAY=$OUTER xdotool search --class '^Weston Compositor$' 2>/dev/null | head -n 1)
    [ -n "$WESTON_WINDOW" ] && DISPLAY=$OUTER viewable "$WESTON_WINDOW"
}

# The process that $1 started.
child_of() {
    CHILD=$(pgrep -P "$1" | head -n 1)
    [ -n "$CHILD" ]
}

# --- With XWayland -----------------------------------------------------------

DISPLAY=$OUTER start_weston quillbox-xw --xwayland --backend=x11-backend.so --use-pixman --output-count=1
wait_until 30 "weston did not make an X display for XWayland" xwayland_listening quillbox-xw
wait_until 30 "weston's window did not appear on the Xvfb" weston_window_shown
# Where XWayland's screen lies on the Xvfb's.
eval "$(DISPLAY=$OUTER xdotool getwindowgeometry --shell "$WESTON_WINDOW")"
OX=$X OY=$Y
# Weston passes the pointer on once it has entered Weston's window, and the
# Xvfb's pointer starts inside it: it leaves and comes back before anything
# is pointed at.
input mousemove --sync $((X + WIDTH + 10)) $((Y + HEIGHT + 10))
export WAYLAND_DISPLAY=quillbox-xw
# XWayland starts with its first client.
export DISPLAY=$XWAYLAND

# Quillbox's requests to the X server are recorded on their way, through a
# display number of their own.
free_display
start_bg xtrace xtrace -n -d "$DISPLAY" -D ":$FREE_DISPLAY" -o "$E2E_ROOT/x11.trace" -- "$QUILLBOX"
wait_until 30 "xtrace did not start Quillbox" child_of "$E2E_LAST_PID"
pid=$CHILD
wait_for_windows
[ -n "$(program_windows Target)" ] || fail "the Target window is not an X window of Quillbox on XWayland"

# Weston's window manager keeps no X window above the others: what shows is
# that Quillbox asks it to, adding _NET_WM_STATE_ABOVE to the Target window.
above=$(xlsatoms -name _NET_WM_STATE_ABOVE | cut -f1)
[ -n "$above" ] || fail "XWayland has no atom _NET_WM_STATE_ABOVE"
asked_above="window=$(printf '0x%08x' "$TARGET") type=0x[0-9a-f]*(\"_NET_WM_STATE\") data=0x01,0x00,0x00,0x00,$(
    printf '0x%02x,0x%02x,0x%02x,0x%02x' $((above & 255)) $((above >> 8 & 255)) $((above >> 16 & 255)) $((above >> 24)))"
on_top_asked() {
    grep -q "SendEvent .* ClientMessage(33) format=0x20 $asked_above" "$E2E_ROOT/x11.trace"
}
wait_until 20 "Quillbox did not ask the window manager to keep the Target window on top" on_top_asked

# A drop from an X11 program (the drag source of e2e_drop), the pointer
# reaching XWayland through Weston's window. Weston places windows where
# it likes: the point dropped on is one of the Target window's that the
# drag source does not cover.
QT_QPA_PLATFORM=xcb start_bg dragsource "$DRAGSOURCE" text 'https://xwayland.example/'
wait_until 20 "the drag source did not appear" window_shown 'Drag source'
SOURCE=$SHOWN
outer_geometry "$SOURCE"
sx=$CLIENT_X sy=$CLIENT_Y sw=$CLIENT_W sh=$CLIENT_H
outer_geometry "$TARGET"
to_x= to_y=
for dy in 10 25 40; do
    for dx in 10 24 38; do
        x=$((CLIENT_X + dx)) y=$((CLIENT_Y + dy))
        if ((x < sx || x >= sx + sw || y < sy || y >= sy + sh)); then
            to_x=$x to_y=$y
            break 2
        fi
    done
done
[ -n "$to_x" ] || fail "the drag source covers the whole Target window"

over_source() {
    grep -q '^over ' "$E2E_ROOT/dragsource.log"
}
answered_copy() {
    [ "$(grep '^over ' "$E2E_ROOT/dragsource.log" | tail -n 1)" = "over 1" ]
}
drag_ended() {
    grep -qxE 'copy|move|link|ignore' "$E2E_ROOT/dragsource.log"
}
data_taken() {
    grep -qx done "$E2E_ROOT/dragsource.log"
}
input mousemove --sync $((OX + sx + sw / 2)) $((OY + sy + sh / 2)) mousedown 1
input mousemove --sync $((OX + sx + sw / 2 + 5)) $((OY + sy + sh / 2))
wait_until 20 "the drag source did not take its own drag" over_source
input mousemove --sync $((OX + to_x)) $((OY + to_y))
input mousemove --sync $((OX + to_x + 1)) $((OY + to_y))
wait_until 20 "the Target window did not take the drag as a copy" answered_copy
input mouseup 1
wait_until 20 "the drag source did not report the end of its drag" drag_ended
[ "$(grep -xE 'copy|move|link|ignore' "$E2E_ROOT/dragsource.log")" = copy ] ||
    fail "the drop ended as '$(cat "$E2E_ROOT/dragsource.log")', not as a copy"
wait_until 20 "the Target window did not take the dropped data" data_taken
wait_until 20 "the drop did not open the Link & Note dialog" link_dialog_shown
timeout 20 xdotool windowactivate --sync "$DIALOG" || fail "could not activate the Link & Note dialog"
input key Return
wait_until 20 "Enter did not close the Link & Note dialog" link_dialog_gone

# Being told to end saves the entry a drop brought.
kill -TERM "$pid"
wait_until 30 "Quillbox on XWayland did not end when told to" process_ended "$pid"
expected=$({ string_item 'https://xwayland.example/'; string_item ''; } | od -An -tx1)
[ "$(od -An -tx1 "$DATA_FOLDER/Cat0.dat" 2>/dev/null)" = "$expected" ] ||
    fail "Cat0.dat does not hold the dropped link alone: $(od -An -tx1 "$DATA_FOLDER/Cat0.dat" 2>&1)"

# --- Without XWayland --------------------------------------------------------

# The places an X session stored, and the Target window on top; no "hNote",
# which only a save of the context writes.
preset_settings xPos=1500 yPos=1200 Width=4470 Height=3495 wState=0 xTg=9000 yTg=600 wTg=840 hTg=1110 tTg=1 \
    NbCat=1 'Cat0=Category 0'
start_weston quillbox-wl --backend=headless-backend.so
unset DISPLAY
WAYLAND_DISPLAY=quillbox-wl start_quillbox quillbox-wl
pid=$E2E_LAST_PID
said_cannot_stay_on_top() {
    grep -q 'runs on Wayland without XWayland: the Target window cannot stay on top' "$E2E_ROOT/quillbox-wl.log"
}
wait_until 60 "Quillbox on Wayland did not say that the Target window cannot stay on top there" said_cannot_stay_on_top
# Told to end once it has set up to end as when quitting: SIGTERM caught.
catches_sigterm() {
    local caught
    caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$1/status" 2>/dev/null) && (((16#$caught >> 14) & 1))
}
wait_until 30 "Quillbox on Wayland did not set up to end on SIGTERM" catches_sigterm "$pid"
kill -TERM "$pid"
wait_for_exit "$pid" 30 "Quillbox on Wayland did not end when told to"
[ "$EXIT_STATUS" -eq 0 ] || fail "Quillbox on Wayland ended with status $EXIT_STATUS"
expect_numeric_setting hNote
expect_setting xPos 1500
expect_setting yPos 1200
expect_setting xTg 9000
expect_setting yTg 600
expect_setting tTg 1
pass
