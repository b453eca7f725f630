#!/bin/sh
# KivoSim's window running with Display > Visual unchecked against simrun on the same programs, both ending with
# SLEEP: benchmarks/countdown.asm (nested DECFSZ loops) and benchmarks/portcount.asm (port B written every few
# instructions). Instruction cycles per second of each, their ratio, and the longest the window's event loop
# waited between two turns (how late a click on Pause or Stop is served).
#   benchmarks/windowspeed.sh [BUILD_DIR]     (default: build; the tools are built there when missing)
# The window runs under xvfb-run when it is installed, else on Qt's offscreen platform.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
for tool in gpasm bc; do
    command -v "$tool" >/dev/null || { echo "windowspeed: $tool is not on PATH" >&2; exit 1; }
done
if [ ! -x "$build/bin/simrun" ] || [ ! -x "$build/bin/windowspeed" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --target simrun windowspeed -j 2 >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now() { date +%s.%N; }
if command -v xvfb-run >/dev/null; then
    window="xvfb-run -a $build/bin/windowspeed"
else
    export QT_QPA_PLATFORM=offscreen
    window=$build/bin/windowspeed
fi

measure() {
    name=$1
    cp "$root/benchmarks/$name.asm" "$work/"
    (cd "$work" && gpasm -a inhx8m -p p16f84 "$name.asm" >/dev/null)

    start=$(now)
    "$build/bin/simrun" --steps 100000000000 "$work/$name.lst" >"$work/simrun.txt" 2>/dev/null
    simTime=$(echo "$(now) - $start" | bc -l)
    simCycles=$(sed -n 's/^STEPS [0-9]* CYCLES \([0-9]*\)/\1/p' "$work/simrun.txt")

    $window "$work/$name.lst" >"$work/window.txt" 2>"$work/window.err" || { cat "$work/window.err" >&2; exit 1; }
    windowCycles=$(sed -n 's/^CYCLES \([0-9]*\) .*/\1/p' "$work/window.txt")
    windowTime=$(sed -n 's/.* SECONDS \([0-9.]*\) .*/\1/p' "$work/window.txt")
    gap=$(sed -n 's/.* LONGEST_GAP_MS \([0-9]*\)/\1/p' "$work/window.txt")

    simRate=$(echo "$simCycles / $simTime / 1000000" | bc -l)
    windowRate=$(echo "$windowCycles / $windowTime / 1000000" | bc -l)
    echo "$name"
    printf '  simrun   %d cycles  %.2f s  %.1f million cycles per second\n' "$simCycles" "$simTime" "$simRate"
    printf '  window   %d cycles  %.2f s  %.1f million cycles per second  (longest wait of the event loop %d ms)\n' \
        "$windowCycles" "$windowTime" "$windowRate" "$gap"
    printf '  window/simrun  %.2f\n' "$(echo "$windowRate / $simRate" | bc -l)"
}

for program in countdown portcount; do
    measure "$program"
done
