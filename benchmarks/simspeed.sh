#!/bin/sh
# Instructions per second of simrun and of gpsim on the same long loop (benchmarks/loop.asm).
#   benchmarks/simspeed.sh [BUILD_DIR]     (default: build; simrun is built there when missing)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
simrun=$build/bin/simrun
for tool in gpasm gpsim; do
    command -v "$tool" >/dev/null || { echo "simspeed: $tool is not on PATH" >&2; exit 1; }
done
if [ ! -x "$simrun" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --target simrun -j 4 >/dev/null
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
"$simrun" --seed 1 --steps 100000000000 "$work/loop.kivo.lst" >"$work/simrun.txt"
simrunTime=$(echo "$(now) - $start" | bc -l)
steps=$(sed -n 's/^STEPS \([0-9]*\) .*/\1/p' "$work/simrun.txt")
grep -q "^PC=$finish " "$work/simrun.txt" || { echo "simspeed: simrun did not reach the end" >&2; exit 1; }

start=$(now)
gpsim -i -p p16f84 -c "$work/loop.stc" "$work/loop.hex" >"$work/gpsim.txt" 2>&1
gpsimTime=$(echo "$(now) - $start" | bc -l)
grep -q "Hit a Breakpoint" "$work/gpsim.txt" || { echo "simspeed: gpsim did not reach the end" >&2; exit 1; }

simrunRate=$(echo "$steps / $simrunTime" | bc -l)
gpsimRate=$(echo "$steps / $gpsimTime" | bc -l)
printf 'instructions  %d\n' "$steps"
printf 'simrun        %.1f s  %.1f million instructions per second\n' "$simrunTime" "$(echo "$simrunRate / 1000000" | bc -l)"
printf 'gpsim         %.1f s  %.1f million instructions per second\n' "$gpsimTime" "$(echo "$gpsimRate / 1000000" | bc -l)"
printf 'simrun/gpsim  %.2f\n' "$(echo "$simrunRate / $gpsimRate" | bc -l)"
