# Shared by bench/startup.sh and bench/memory.sh, which source it: a
# private desktop like a user's for each start of a program (Xvfb, openbox,
# trayer as the notification area), private HOME and XDG folders, category
# files like a user's. Everything started here is stopped when the script
# ends.

for tool in Xvfb openbox trayer xev xprop xwininfo xdotool perl; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done

ROOT=$(mktemp -d "${TMPDIR:-/tmp}/quillbox-bench.XXXXXX") || exit 1

# Only what this script started and is still running: its own jobs.
cleanup() {
    local running
    running=$(jobs -p)
    [ -n "$running" ] && kill $running 2>/dev/null
    wait 2>/dev/null
    rm -rf "$ROOT"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

die() {
    local log
    echo "$0: $*" >&2
    for log in "$ROOT"/*.log; do
        [ -s "$log" ] && { echo "--- ${log##*/} (last lines)"; tail -n 20 "$log"; } >&2
    done
    exit 1
}

# Waits up to $1 seconds for the command to succeed.
wait_for() {
    local seconds=$1
    shift
    local end=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.05
    done
}

# Category $2's file of 32,767 entries, written to $1: links of about 80
# bytes and notes of about 40, words of mixed case with some accented
# Windows-1252 letters, as the benchmarks use; the links' "id=" numbers are
# (category + 1) * 100000 + row, so that each category keeps its own. The
# record of the last row comes first, each item the tag 8, the length and
# the text (all little-endian).
write_category() {
    entries_perl "$2" 'binmode STDOUT;
        for my $row (reverse 0 .. 32766) {
            my ($link, $note) = (link_of($row), note_of($row));
            print pack("vv", 8, length $link), $link, pack("vv", 8, length $note), $note;
        }' >"$1"
}

# Runs the perl code $2 with link_of(row) and note_of(row) of category $1.
entries_perl() {
    perl -e '
        my $category = shift;
        my $seed = 12345;
        my $pool = "";
        for (1 .. 8192) {
            $seed = ($seed * 1664525 + 1013904223) % 4294967296;
            my $pick = ($seed >> 8) % 32;
            my $letter = ($pick == 0 ? 0xC0 + ($seed >> 20) % 64 : ($pick < 6 ? 65 : 97) + ($seed >> 16) % 26);
            $pool .= ($seed >> 28) < 3 ? "-" : chr($letter);
        }
        sub piece { my ($at, $length) = @_; return substr($pool, $at % (8192 - $length), $length); }
        my $shift = $category * 1009;
        sub link_of {
            my $row = shift;
            return "https://www." . piece($row * 7 + $shift, 12) . ".example.org/" . piece($row * 13 + $shift, 33)
                . "?id=" . (($category + 1) * 100000 + $row);
        }
        sub note_of { my $note = piece($_[0] * 11 + $shift, 40); $note =~ tr/-/ /; return $note; }
        eval shift; die $@ if $@;' "$1" "$2"
}

# Private folders of one program, kept over its starts so that every start
# after the first finds its settings as a user's would.
private_folders() {
    local home=$ROOT/$1
    mkdir -p "$home/home" "$home/config" "$home/data" "$home/cache" "$home/runtime"
    chmod 700 "$home/runtime"
}

use_folders() {
    local home=$ROOT/$1
    export HOME=$home/home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
    export XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/runtime XAUTHORITY=$home/Xauthority
    # No session bus, as in the end-to-end tests: the tray icon goes to
    # trayer through the X11 protocol, and nothing may reach the desktop
    # session of whoever runs this.
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$home/no-bus QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
}

server_answers() {
    xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1
}

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

display_ready() {
    [ -s "$ROOT/display" ]
}

viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

panel_shown() {
    local w
    for w in $(xdotool search --classname '^panel$' 2>/dev/null); do
        xprop -id "$w" WM_CLASS 2>/dev/null | grep -q '"panel", "trayer"' && viewable "$w" && return 0
    done
    return 1
}

# Reads lines of the coprocess ROOT_EVENTS until one matches $1, for up to
# $2 seconds.
await_root_event() {
    local line
    while read -r -t "$2" line <&"${ROOT_EVENTS[0]}"; do
        [[ $line == *$1* ]] && return 0
    done
    return 1
}

# The root window's listener reports a property set on the root window: it
# listens.
root_events_heard() {
    xprop -root -f _QUILLBOX_BENCH_PROBE 8s -set _QUILLBOX_BENCH_PROBE ready
    await_root_event _QUILLBOX_BENCH_PROBE 0.2
}

# Xvfb and openbox on it; DISPLAY names the display, DESKTOP_PIDS holds
# what runs it, newest last. False when openbox could not take it over.
start_display() {
    rm -f "$ROOT/display"
    exec 3>"$ROOT/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$ROOT/xvfb.log" 2>&1 &
    DESKTOP_PIDS=($!)
    exec 3>&-
    wait_for 30 display_ready || die "Xvfb did not start"
    export DISPLAY=:$(head -n 1 "$ROOT/display")
    wait_for 30 server_answers || die "Xvfb does not answer on $DISPLAY"
    openbox >"$ROOT/openbox.log" 2>&1 &
    DESKTOP_PIDS+=($!)
    wait_for 30 window_manager_running
}

# A desktop: Xvfb, openbox and trayer, which owns the notification area
# before the program starts (Qt asks for one as the tray icon is made).
start_desktop() {
    local attempt
    # Now and then openbox finds no display where Xvfb said it was, while
    # other Xvfb servers come and go: a new display is taken then.
    for attempt in 1 2 3; do
        start_display && break
        stop_desktop
        ((attempt < 3)) || die "openbox did not take over the display"
    done
    # trayer says it owns the notification area by a MANAGER message to the
    # root window: listen before starting it.
    coproc ROOT_EVENTS { exec stdbuf -oL xev -root -event structure -event property; }
    local listener=$ROOT_EVENTS_PID
    wait_for 30 root_events_heard || die "xev did not listen on the root window"
    trayer --edge bottom --align right --widthtype pixel --width 120 --heighttype pixel --height 24 \
        --SetPartialStrut true >"$ROOT/trayer.log" 2>&1 &
    DESKTOP_PIDS+=($!)
    await_root_event '(MANAGER)' 30 || die "trayer did not take the notification area"
    stop "$listener"
    wait_for 30 panel_shown || die "trayer's panel did not appear"
}

stop() {
    local pid
    for pid in "$@"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}

stop_desktop() {
    local i
    for ((i = ${#DESKTOP_PIDS[@]} - 1; i >= 0; i--)); do
        stop "${DESKTOP_PIDS[i]}"
    done
}

