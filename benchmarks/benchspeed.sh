#!/bin/sh
# KivoBench's engine against simrun and gpsim on the same long loop (benchmarks/loop.asm, no circuit), then the
# engine with a breadboard of 20 parts and 99 wires against the engine alone (benchspeed).
#   benchmarks/benchspeed.sh [BUILD_DIR]     (default: build; the tools are built there when missing)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
for tool in gpasm gpsim; do
    command -v "$tool" >/dev/null || { echo "benchspeed: $tool is not on PATH" >&2; exit 1; }
done
if [ ! -x "$build/bin/benchrun" ] || [ ! -x "$build/bin/simrun" ] || [ ! -x "$build/bin/benchspeed" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --target benchrun simrun benchspeed -j 4 >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/benchmarks/loop.asm" "$work/"
(cd "$work" && gpasm -a inhx8m -p p16f84 loop.asm >/dev/null)
# gpasm lists code at column 7 and the line number at 22; the List File wants 5 and 20.
sed -E 's/^([0-9A-F]{4})   ([0-9A-F]{4})( {11}[0-9]{5})/\1 \2\3/' "$work/loop.lst" >"$work/loop.kivo.lst"
finish=$(grep -E '^[0-9A-F]{4}   [0-9A-F]{4} .* finish ' "$work/loop.lst" | cut -c1-4)
printf 'break e 0x%s\nrun\nquit\n' "$finish" >"$work/loop.stc"

now() { date +%s.%N; }

start=$(now)
"$build/bin/benchrun" --seed 1 --cycles 100000000000 "$work/loop.kivo.lst" >"$work/benchrun.txt"
benchTime=$(echo "$(now) - $start" | bc -l)
grep -q "^PC=$finish " "$work/benchrun.txt" || { echo "benchspeed: benchrun did not reach the end" >&2; exit 1; }
steps=$(sed -n 's/^STEPS \([0-9]*\) .*/\1/p' "$work/benchrun.txt")

start=$(now)
"$build/bin/simrun" --seed 1 --steps 100000000000 "$work/loop.kivo.lst" >"$work/simrun.txt"
simTime=$(echo "$(now) - $start" | bc -l)

start=$(now)
gpsim -i -p p16f84 -c "$work/loop.stc" "$work/loop.hex" >"$work/gpsim.txt" 2>&1
gpsimTime=$(echo "$(now) - $start" | bc -l)
grep -q "Hit a Breakpoint" "$work/gpsim.txt" || { echo "benchspeed: gpsim did not reach the end" >&2; exit 1; }

rate() { echo "$steps / $1 / 1000000" | bc -l; }
printf 'instructions     %d\n' "$steps"
printf 'benchrun         %.1f s  %.1f million instructions per second\n' "$benchTime" "$(rate "$benchTime")"
printf 'simrun           %.1f s  %.1f million instructions per second\n' "$simTime" "$(rate "$simTime")"
printf 'gpsim            %.1f s  %.1f million instructions per second\n' "$gpsimTime" "$(rate "$gpsimTime")"
printf 'benchrun/simrun  %.2f\n' "$(echo "$simTime / $benchTime" | bc -l)"
printf 'benchrun/gpsim   %.2f\n' "$(echo "$gpsimTime / $benchTime" | bc -l)"
"$build/bin/benchspeed"
