#!/bin/sh
# KivoBench's speed in one run:
#  - the main window in real time (benchwindow, under xvfb-run when it is installed) on blink.asm with an LED, and
#    with the 20 parts and 99 wires of benchspeed: cycles against microseconds (1.00 is the chip's speed) and the
#    share of one core it took;
#  - benchrun on blink.asm (port B changes once a millisecond) with those 20 parts against benchrun with no
#    circuit, and benchrun with the 20 parts on portb3.asm (port B changes every third cycle);
#  - benchrun against simrun and gpsim on the same long loop with no circuit (loop.asm);
#  - benchspeed: the engine alone and with the 20 parts on the every-third-cycle loop.
# The times are processor seconds (user and system), the best of seven runs (portb3 three); the two of a pair
# compared run in turns, and their ratio is the median of the seven turns'.
#   benchmarks/benchspeed.sh [BUILD_DIR] [WINDOW_SECONDS]   (defaults: build, 5; tools built there when missing)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
case $build in /*) ;; *) build=$PWD/$build ;; esac
seconds=${2:-5}
for tool in gpasm gpsim bc /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "benchspeed: $tool is not on PATH" >&2; exit 1; }
done
tools="benchrun simrun benchspeed benchwindow"
for tool in $tools; do
    if [ ! -x "$build/bin/$tool" ]; then
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
        cmake --build "$build" --target $tools -j 3 >/dev/null
        break
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for program in loop blink portb3; do
    cp "$root/benchmarks/$program.asm" "$work/"
    (cd "$work" && gpasm -a inhx8m -p p16f84 "$program.asm" >/dev/null) # the programs load gpasm's listing
done
"$build/bin/benchspeed" --board "$work/twenty.cct"

ratio() { echo "$1 / $2" | bc -l; }

# The window: it starts in the work folder, where its com.dat goes.
if command -v xvfb-run >/dev/null; then
    window() { (cd "$work" && xvfb-run -a "$build/bin/benchwindow" --seconds "$seconds" "$@" 2>/dev/null); }
else
    window() { (cd "$work" && QT_QPA_PLATFORM=offscreen "$build/bin/benchwindow" --seconds "$seconds" "$@" 2>/dev/null); }
fi
for board in led twenty; do
    if [ "$board" = led ]; then out=$(window "$work/blink.lst"); else out=$(window --twenty-parts "$work/blink.lst"); fi
    realTime=$(echo "$out" | sed -n 's/.* REAL_TIME \([0-9.]*\) .*/\1/p')
    core=$(echo "$out" | sed -n 's/.* CORE \([0-9.]*\)$/\1/p')
    [ -n "$realTime" ] || { echo "benchspeed: the window did not run ($board)" >&2; exit 1; }
    printf 'window, %-7s  %.3f times real time, %.1f%% of a core\n' "$board" "$realTime" "$(echo "$core * 100" | bc -l)"
done

# Processor seconds (user and system) of a command, its output into $1: the waits of a loaded machine count for
# no tool.
cpuSeconds() {
    out=$1
    shift
    /usr/bin/time -f '%U %S' -o "$work/time.txt" "$@" >"$out" 2>&1 || { cat "$out" >&2; exit 1; }
    awk '{ print $1 + $2 }' "$work/time.txt"
}
smaller() { if [ -z "$1" ] || [ "$(echo "$2 < $1" | bc -l)" = 1 ]; then echo "$2"; else echo "$1"; fi; }
# Seven turns of `first` and `second` (functions that run a command and print its processor seconds), so that the
# machine's other work falls on both alike: the best time of each into firstBest and secondBest, and the median
# over the turns of first's time over second's into turnRatio (two runs side by side met the same load).
inTurns() {
    firstBest=
    secondBest=
    ratios=
    for turn in 1 2 3 4 5 6 7; do
        firstTime=$(first)
        secondTime=$(second)
        firstBest=$(smaller "$firstBest" "$firstTime")
        secondBest=$(smaller "$secondBest" "$secondTime")
        ratios="$ratios $(ratio "$firstTime" "$secondTime")"
    done
    turnRatio=$(printf '%s\n' $ratios | sort -g | sed -n 4p)
}
# The STEPS line of a run: instructions and cycles.
counts() { grep '^STEPS ' "$1"; }
benchrun=$build/bin/benchrun

# The two of a pair run the same cycles from the same start.
blinkCycles=500000000
first() { cpuSeconds "$work/alone.txt" "$benchrun" --seed 1 --cycles $blinkCycles "$work/blink.lst"; }
second() { cpuSeconds "$work/wired.txt" "$benchrun" --seed 1 --cycles $blinkCycles --circuit "$work/twenty.cct" \
    "$work/blink.lst"; }
inTurns
[ "$(counts "$work/alone.txt")" = "$(counts "$work/wired.txt")" ] ||
    { echo "benchspeed: blink ran different cycles with and without the circuit" >&2; exit 1; }
blinkRan=$(counts "$work/alone.txt" | sed 's/.* CYCLES \([0-9]*\).*/\1/')
printf 'benchrun blink, no circuit    %.1f M cycles/s\n' "$(ratio "$blinkRan" "($firstBest * 1000000)")"
printf 'benchrun blink, 20 parts      %.1f M cycles/s  (20 parts/none %.2f)\n' \
    "$(ratio "$blinkRan" "($secondBest * 1000000)")" "$turnRatio"
portCycles=20000000
every3=
for run in 1 2 3; do
    spent=$(cpuSeconds "$work/every3.txt" "$benchrun" --seed 1 --cycles $portCycles --circuit "$work/twenty.cct" \
        "$work/portb3.lst")
    every3=$(smaller "$every3" "$spent")
done
portRan=$(counts "$work/every3.txt" | sed 's/.* CYCLES \([0-9]*\).*/\1/')
printf 'benchrun portb3, 20 parts     %.1f M cycles/s\n' "$(ratio "$portRan" "($every3 * 1000000)")"

finish=$(grep -E '^[0-9A-F]{4}   [0-9A-F]{4} .* finish ' "$work/loop.lst" | cut -c1-4)
printf 'break e 0x%s\nrun\nquit\n' "$finish" >"$work/loop.stc"
first() { cpuSeconds "$work/simrun.txt" "$build/bin/simrun" --seed 1 --steps 100000000000 "$work/loop.lst"; }
second() { cpuSeconds "$work/benchrun.txt" "$benchrun" --seed 1 --cycles 100000000000 "$work/loop.lst"; }
inTurns
simTime=$firstBest
benchTime=$secondBest
grep -q "^PC=$finish " "$work/benchrun.txt" || { echo "benchspeed: benchrun did not reach the end" >&2; exit 1; }
[ "$(counts "$work/benchrun.txt")" = "$(counts "$work/simrun.txt")" ] ||
    { echo "benchspeed: benchrun and simrun ran different instructions on the loop" >&2; exit 1; }
steps=$(sed -n 's/^STEPS \([0-9]*\) .*/\1/p' "$work/benchrun.txt")
gpsimTime=$(cpuSeconds "$work/gpsim.txt" gpsim -i -p p16f84 -c "$work/loop.stc" "$work/loop.hex")
grep -q "Hit a Breakpoint" "$work/gpsim.txt" || { echo "benchspeed: gpsim did not reach the end" >&2; exit 1; }
rate() { echo "$steps / $1 / 1000000" | bc -l; }
printf 'loop: instructions %d\n' "$steps"
printf 'benchrun         %.2f s  %.1f million instructions per second\n' "$benchTime" "$(rate "$benchTime")"
printf 'simrun           %.2f s  %.1f million instructions per second\n' "$simTime" "$(rate "$simTime")"
printf 'gpsim            %.2f s  %.1f million instructions per second\n' "$gpsimTime" "$(rate "$gpsimTime")"
printf 'benchrun/simrun  %.2f\n' "$turnRatio"
printf 'benchrun/gpsim   %.2f\n' "$(ratio "$gpsimTime" "$benchTime")"
"$build/bin/benchspeed"
