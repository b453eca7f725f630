#!/bin/sh
# KivoBench's speed in one run:
#  - the main window in real time (benchwindow, under xvfb-run when it is installed) on blink.asm with an LED, and
#    with the 20 parts and 99 wires of benchspeed: cycles against microseconds (1.00 is the chip's speed) and the
#    share of one core it took;
#  - benchrun on blink.asm (port B changes once a millisecond) with those 20 parts against benchrun with no
#    circuit, and benchrun with the 20 parts on portb3.asm (port B changes every third cycle);
#  - benchrun against simrun and gpsim on the same long loop with no circuit (loop.asm);
#  - benchspeed: the engine alone and with the 20 parts on the every-third-cycle loop.
# benchrun's and simrun's times are the best of three runs each.
#   benchmarks/benchspeed.sh [BUILD_DIR] [WINDOW_SECONDS]   (defaults: build, 5; tools built there when missing)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
case $build in /*) ;; *) build=$PWD/$build ;; esac
seconds=${2:-5}
for tool in gpasm gpsim bc; do
    command -v "$tool" >/dev/null || { echo "benchspeed: $tool is not on PATH" >&2; exit 1; }
done
tools="benchrun simrun benchspeed benchwindow"
for tool in $tools; do
    if [ ! -x "$build/bin/$tool" ]; then
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
        cmake --build "$build" --target $tools -j 4 >/dev/null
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

now() { date +%s.%N; }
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

# benchrun's time for a number of cycles of a program, with the options given: the best of three runs, as the
# machine's other work only ever adds time.
benchrunTime() {
    best=
    for run in 1 2 3; do
        start=$(now)
        "$build/bin/benchrun" --seed 1 "$@" >"$work/benchrun.txt" 2>&1 || { cat "$work/benchrun.txt" >&2; exit 1; }
        time=$(echo "$(now) - $start" | bc -l)
        if [ -z "$best" ] || [ "$(echo "$time < $best" | bc -l)" = 1 ]; then best=$time; fi
    done
    echo "$best"
}
blinkCycles=500000000
alone=$(benchrunTime --cycles $blinkCycles "$work/blink.lst")
wired=$(benchrunTime --cycles $blinkCycles --circuit "$work/twenty.cct" "$work/blink.lst")
printf 'benchrun blink, no circuit    %.1f M cycles/s\n' "$(ratio $blinkCycles "($alone * 1000000)")"
printf 'benchrun blink, 20 parts      %.1f M cycles/s  (20 parts/none %.2f)\n' \
    "$(ratio $blinkCycles "($wired * 1000000)")" "$(ratio "$alone" "$wired")"
portCycles=20000000
every3=$(benchrunTime --cycles $portCycles --circuit "$work/twenty.cct" "$work/portb3.lst")
printf 'benchrun portb3, 20 parts     %.1f M cycles/s\n' "$(ratio $portCycles "($every3 * 1000000)")"

finish=$(grep -E '^[0-9A-F]{4}   [0-9A-F]{4} .* finish ' "$work/loop.lst" | cut -c1-4)
printf 'break e 0x%s\nrun\nquit\n' "$finish" >"$work/loop.stc"
benchTime=$(benchrunTime --cycles 100000000000 "$work/loop.lst")
grep -q "^PC=$finish " "$work/benchrun.txt" || { echo "benchspeed: benchrun did not reach the end" >&2; exit 1; }
steps=$(sed -n 's/^STEPS \([0-9]*\) .*/\1/p' "$work/benchrun.txt")
simTime=
for run in 1 2 3; do
    start=$(now)
    "$build/bin/simrun" --seed 1 --steps 100000000000 "$work/loop.lst" >"$work/simrun.txt"
    time=$(echo "$(now) - $start" | bc -l)
    if [ -z "$simTime" ] || [ "$(echo "$time < $simTime" | bc -l)" = 1 ]; then simTime=$time; fi
done
start=$(now)
gpsim -i -p p16f84 -c "$work/loop.stc" "$work/loop.hex" >"$work/gpsim.txt" 2>&1
gpsimTime=$(echo "$(now) - $start" | bc -l)
grep -q "Hit a Breakpoint" "$work/gpsim.txt" || { echo "benchspeed: gpsim did not reach the end" >&2; exit 1; }
rate() { echo "$steps / $1 / 1000000" | bc -l; }
printf 'loop: instructions %d\n' "$steps"
printf 'benchrun         %.1f s  %.1f million instructions per second\n' "$benchTime" "$(rate "$benchTime")"
printf 'simrun           %.1f s  %.1f million instructions per second\n' "$simTime" "$(rate "$simTime")"
printf 'gpsim            %.1f s  %.1f million instructions per second\n' "$gpsimTime" "$(rate "$gpsimTime")"
printf 'benchrun/simrun  %.2f\n' "$(ratio "$simTime" "$benchTime")"
printf 'benchrun/gpsim   %.2f\n' "$(ratio "$gpsimTime" "$benchTime")"
"$build/bin/benchspeed"
