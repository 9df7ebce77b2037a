#!/bin/bash
# Start-up: from the start of the process to the first frame of its main
# window reaching the X server, for Quillbox with a full current category
# (32,767 entries) and for a bare Qt Widgets window (bare_window), each
# started on a desktop of its own like a user's: Xvfb, openbox and trayer
# as the notification area, with private HOME and XDG folders. The starts
# go in pairs, the bare window then Quillbox; each pair gives a ratio of
# wall time and one of processor time, and the median of those ratios is
# held against the limit (their range beside it).
#
# usage: bash bench/startup.sh path/to/quillbox [pairs, default 9]
#
# bare_window and libfirstframe.so are looked for beside quillbox and in
# bench/ beside it. The library is preloaded into both programs alike: it
# reports over a FIFO when the first image put onto the window of the given
# title is flushed to the X server, with the processor time of the whole
# process (every thread, user and system) at that moment.

set -u

LIMIT=1.3
QUILLBOX=${1:-}
PAIRS=${2:-9}
if [ -z "$QUILLBOX" ] || [ ! -x "$QUILLBOX" ]; then
    echo "usage: bash $0 path/to/quillbox [pairs]" >&2
    exit 2
fi
beside() {
    local candidate
    for candidate in "$(dirname "$QUILLBOX")/$1" "$(dirname "$QUILLBOX")/bench/$1"; do
        [ -e "$candidate" ] && echo "$candidate" && return 0
    done
    echo "$0: no $1 beside $QUILLBOX or in $(dirname "$QUILLBOX")/bench" >&2
    return 1
}
BARE=$(beside bare_window) || exit 2
PRELOAD=$(beside libfirstframe.so) || exit 2
PRELOAD=$(realpath "$PRELOAD")
for tool in Xvfb openbox trayer xev xprop xwininfo xdotool perl; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done

ROOT=$(mktemp -d "${TMPDIR:-/tmp}/quillbox-startup.XXXXXX") || exit 1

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

# A category file of 32,767 entries, links of about 80 bytes and notes of
# about 40, words of mixed case with some accented Windows-1252 letters, as
# the benchmarks use: the record of the last row first, each
# item the tag 8, the length and the text (all little-endian).
write_category() {
    perl -e '
        my $seed = 12345;
        my $pool = "";
        for (1 .. 8192) {
            $seed = ($seed * 1664525 + 1013904223) % 4294967296;
            my $pick = ($seed >> 8) % 32;
            my $letter = ($pick == 0 ? 0xC0 + ($seed >> 20) % 64 : ($pick < 6 ? 65 : 97) + ($seed >> 16) % 26);
            $pool .= ($seed >> 28) < 3 ? "-" : chr($letter);
        }
        sub piece { my ($at, $length) = @_; return substr($pool, $at % (8192 - $length), $length); }
        binmode STDOUT;
        for my $row (reverse 0 .. 32766) {
            my $link = "https://www." . piece($row * 7, 12) . ".example.org/" . piece($row * 13, 33)
                . "?id=" . (100000 + $row);
            my $note = piece($row * 11, 40);
            $note =~ tr/-/ /;
            print pack("vv", 8, length $link), $link, pack("vv", 8, length $note), $note;
        }' >"$1"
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

# A desktop: Xvfb, openbox and trayer, which owns the notification area
# before the program starts (Qt asks for one as the tray icon is made).
# DISPLAY names it; DESKTOP_PIDS holds what runs it, newest last.
start_desktop() {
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
    wait_for 30 window_manager_running || die "openbox did not take over the display"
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

# Starts the program on a desktop of its own and prints the milliseconds
# from its start until the first frame of its window titled $2 reached the
# X server, wall time then processor time.
time_start() {
    local program=$1 title=$2 folders=$3
    use_folders "$folders"
    start_desktop
    local fifo=$ROOT/frame line started program_pid
    rm -f "$fifo"
    mkfifo "$fifo"
    # Held open for reading and writing, so neither side waits for the other.
    exec 4<>"$fifo"
    started=$EPOCHREALTIME
    LD_PRELOAD=$PRELOAD FIRST_FRAME_TITLE=$title FIRST_FRAME_FIFO=$fifo "$program" >"$ROOT/program.log" 2>&1 &
    program_pid=$!
    read -r -t 60 line <&4 || die "$program painted no window titled '$title'"
    exec 4<&-
    # SIGTERM is quitting to Quillbox: it saves, unlocks and ends.
    stop "$program_pid"
    stop_desktop
    awk -v a="$started" -v line="$line" 'BEGIN {
        split(line, f, " ")
        printf "%.1f %.1f\n", (f[1] - a) * 1000, f[2] * 1000
    }'
}

private_folders quillbox
private_folders bare
mkdir -p "$ROOT/quillbox/data/Quillbox"
write_category "$ROOT/quillbox/data/Quillbox/Cat0.dat"

# One start of each first, untimed: the libraries come into the page cache
# and Quillbox writes its first settings.
time_start "$QUILLBOX" Quillbox quillbox >/dev/null
time_start "$BARE" "Bare window" bare >/dev/null
# Every timed start must load the whole category: the first may not have
# changed it.
entries=$(perl -e 'local $/; my $b = <STDIN>; my ($n, $p) = (0, 0);
    while ($p + 4 <= length $b) { my (undef, $l) = unpack("vv", substr($b, $p, 4)); $p += 4 + $l; $n++ }
    print $n / 2' <"$ROOT/quillbox/data/Quillbox/Cat0.dat")
[ "$entries" = 32767 ] || die "the category holds $entries entries after the first start instead of 32767"

# One line per pair: bare wall, bare processor, Quillbox wall, Quillbox processor.
: >"$ROOT/pairs"
for ((pair = 1; pair <= PAIRS; pair++)); do
    time_start "$BARE" "Bare window" bare >"$ROOT/bare.pair"
    time_start "$QUILLBOX" Quillbox quillbox >"$ROOT/quillbox.pair"
    paste -d ' ' "$ROOT/bare.pair" "$ROOT/quillbox.pair" >>"$ROOT/pairs"
done

echo "Start-up to the first frame of the main window, under Xvfb, openbox and trayer ($PAIRS pairs of starts):"
awk -v limit="$LIMIT" '
    function sorted(values, n,    i, j, t) {
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && values[j - 1] > values[j]; j--) { t = values[j]; values[j] = values[j - 1]; values[j - 1] = t }
    }
    function median(values, n) {
        sorted(values, n)
        return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
    }
    function row(name, a, b, n,    i, ratios, as, bs, m) {
        for (i = 1; i <= n; i++) { ratios[i] = b[i] / a[i]; as[i] = a[i]; bs[i] = b[i] }
        m = median(ratios, n)
        printf "  %-15s bare %7.1f ms   Quillbox %7.1f ms   %5.2f x (%.2f-%.2f)   limit %4.2f x  %s\n",
            name, median(as, n), median(bs, n), m, ratios[1], ratios[n], limit, m <= limit ? "ok" : "OVER"
    }
    { n++; bareWall[n] = $1; bareCpu[n] = $2; wall[n] = $3; cpu[n] = $4
      printf "  pair %2d         bare %7.1f ms wall %7.1f ms processor   Quillbox %7.1f ms wall %7.1f ms processor\n",
          n, $1, $2, $3, $4 }
    END {
        print "  median of the pair ratios (their range):"
        row("wall time", bareWall, wall, n)
        row("processor time", bareCpu, cpu, n)
    }' "$ROOT/pairs"
