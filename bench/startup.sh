#!/bin/bash
# Start-up: from the start of the process to its main window shown, for
# Quillbox with a full current category (32,767 entries) and for a bare Qt
# Widgets window (bare_window: a combo, a list view and a text box), each
# started on a display of its own (Xvfb and openbox) with private HOME and
# XDG folders. The two are started in turn, several times each, and the
# medians are compared; the ratio is printed beside its limit.
#
# usage: bash bench/startup.sh path/to/quillbox [starts of each, default 9]
#
# bare_window is looked for beside quillbox and in bench/ beside it.
# The moment a window is shown is when openbox takes it to map it: it adds
# the window to the root window's _NET_CLIENT_LIST as it does so, and a
# listener started before the program reports that change at once.

set -u

LIMIT=1.5
QUILLBOX=${1:-}
STARTS=${2:-9}
if [ -z "$QUILLBOX" ] || [ ! -x "$QUILLBOX" ]; then
    echo "usage: bash $0 path/to/quillbox [starts]" >&2
    exit 2
fi
BARE=
for candidate in "$(dirname "$QUILLBOX")/bare_window" "$(dirname "$QUILLBOX")/bench/bare_window"; do
    [ -x "$candidate" ] && BARE=$candidate && break
done
if [ -z "$BARE" ]; then
    echo "$0: no bare_window beside $QUILLBOX or in $(dirname "$QUILLBOX")/bench" >&2
    exit 2
fi
for tool in Xvfb openbox xprop xwininfo xdotool stdbuf perl; do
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
    echo "$0: $*" >&2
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
    # Nothing may reach the desktop session of whoever runs this.
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$home/no-bus QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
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

# Starts a display with openbox on it; DISPLAY names it.
start_display() {
    rm -f "$ROOT/display"
    exec 3>"$ROOT/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$ROOT/xvfb.log" 2>&1 &
    XVFB=$!
    exec 3>&-
    wait_for 30 display_ready || die "Xvfb did not start"
    export DISPLAY=:$(head -n 1 "$ROOT/display")
    openbox >"$ROOT/openbox.log" 2>&1 &
    OPENBOX=$!
    wait_for 30 window_manager_running || die "openbox did not take over the display"
}

stop() {
    local pid
    for pid in "$@"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}

# Starts the program on a display of its own and prints the milliseconds
# from its start until openbox takes its window titled $2 to map it.
time_start() {
    local program=$1 title=$2 folders=$3
    use_folders "$folders"
    start_display
    coproc SPY { exec stdbuf -oL xprop -root -spy _NET_CLIENT_LIST; }
    local spy=$SPY_PID line shown= started program_pid id seen=" "
    # Its first line is the list as it stands: from then on it listens.
    read -r -t 30 line <&"${SPY[0]}" || die "xprop did not report the client list"
    started=$EPOCHREALTIME
    "$program" >"$ROOT/program.log" 2>&1 &
    program_pid=$!
    while [ -z "$shown" ] && read -r -t 60 line <&"${SPY[0]}"; do
        local at=$EPOCHREALTIME
        for id in $(grep -o '0x[0-9a-f]*' <<<"$line"); do
            [[ $seen == *" $id "* ]] && continue
            seen+="$id "
            [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$title" ] && shown=$at && break
        done
    done
    [ -n "$shown" ] || die "$program showed no window titled '$title' (see $ROOT/program.log)"
    wait_for 30 viewable "$id" || die "the window '$title' of $program never became viewable"
    # SIGTERM is quitting to Quillbox: it saves, unlocks and ends.
    stop "$program_pid" "$spy" "$OPENBOX" "$XVFB"
    awk -v a="$started" -v b="$shown" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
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

: >"$ROOT/bare.ms"
: >"$ROOT/quillbox.ms"
for ((run = 1; run <= STARTS; run++)); do
    time_start "$BARE" "Bare window" bare >>"$ROOT/bare.ms"
    time_start "$QUILLBOX" Quillbox quillbox >>"$ROOT/quillbox.ms"
done

bare_ms=$(median <"$ROOT/bare.ms")
quillbox_ms=$(median <"$ROOT/quillbox.ms")
echo "Start-up to the main window shown, under Xvfb and openbox (median of $STARTS starts each):"
echo "  bare Qt Widgets window         $(tr '\n' ' ' <"$ROOT/bare.ms")ms"
echo "  Quillbox, 32,767 entries       $(tr '\n' ' ' <"$ROOT/quillbox.ms")ms"
awk -v q="$quillbox_ms" -v b="$bare_ms" -v limit="$LIMIT" 'BEGIN {
    ratio = q / b
    printf "  %-26s %5.2f x   limit %4.2f x  %s   (%.1f ms / %.1f ms)\n", "Start-up", ratio, limit,
        ratio <= limit ? "ok" : "OVER", q, b
}'
