#!/bin/sh
# Instructions per second of simrun and of gpsim on the same programs, in one run:
#   loop.asm    byte, bit and literal instructions, skips and jumps
#   timer0.asm  timer 0 overflow interrupts every 256 cycles
#   calls.asm   indirect addressing through FSR in both banks, calls, returns and a computed jump
#   benchmarks/simspeed.sh [BUILD_DIR]     (default: build; simrun is built there when missing)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
simrun=$build/bin/simrun
for tool in gpasm gpsim bc; do
    command -v "$tool" >/dev/null || { echo "simspeed: $tool is not on PATH" >&2; exit 1; }
done
if [ ! -x "$simrun" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --target simrun -j 4 >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now() { date +%s.%N; }

measure() {
    name=$1
    cp "$root/benchmarks/$name.asm" "$work/"
    (cd "$work" && gpasm -a inhx8m -p p16f84 "$name.asm" >/dev/null)
    # gpasm lists code at column 7 and the line number at 22; the List File wants 5 and 20.
    sed -E 's/^([0-9A-F]{4})   ([0-9A-F]{4})( {11}[0-9]{5})/\1 \2\3/' "$work/$name.lst" >"$work/$name.kivo.lst"
    finish=$(grep -E '^[0-9A-F]{4}   [0-9A-F]{4} .* finish ' "$work/$name.lst" | cut -c1-4)
    printf 'break e 0x%s\nrun\nquit\n' "$finish" >"$work/$name.stc"

    start=$(now)
    "$simrun" --seed 1 --steps 100000000000 "$work/$name.kivo.lst" >"$work/$name.simrun.txt"
    simrunTime=$(echo "$(now) - $start" | bc -l)
    steps=$(sed -n 's/^STEPS \([0-9]*\) .*/\1/p' "$work/$name.simrun.txt")
    grep -q "^PC=$finish " "$work/$name.simrun.txt" || { echo "simspeed: simrun did not reach the end of $name" >&2; exit 1; }

    start=$(now)
    gpsim -i -p p16f84 -c "$work/$name.stc" "$work/$name.hex" >"$work/$name.gpsim.txt" 2>&1
    gpsimTime=$(echo "$(now) - $start" | bc -l)
    grep -q "Hit a Breakpoint" "$work/$name.gpsim.txt" || { echo "simspeed: gpsim did not reach the end of $name" >&2; exit 1; }

    simrunRate=$(echo "$steps / $simrunTime / 1000000" | bc -l)
    gpsimRate=$(echo "$steps / $gpsimTime / 1000000" | bc -l)
    printf '%-8s %11d  %7.1f  %7.1f  %6.2f\n' "$name" "$steps" "$simrunRate" "$gpsimRate" \
        "$(echo "$simrunRate / $gpsimRate" | bc -l)"
}

echo "program  instructions   simrun    gpsim  simrun/gpsim   (million instructions per second)"
for program in loop timer0 calls; do
    measure "$program"
done
