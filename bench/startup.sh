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

source "$(dirname "$0")/desktop.sh"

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
write_category "$ROOT/quillbox/data/Quillbox/Cat0.dat" 0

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
