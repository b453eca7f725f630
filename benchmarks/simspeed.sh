#!/bin/sh
# Speed of simrun and of gpsim on the same programs, in one run, simrun without a fixed seed as a user runs it:
#   loop.asm      (a) byte, bit and literal instructions, skips and jumps
#   timer0.asm    (b) timer 0 overflow interrupts every 256 cycles
#   indirect.asm  (c) a table filled and summed through FSR and INDF in both banks
#   calls.asm     (d) CALL and RETURN four deep
#   tables.asm    (e) a RETLW table and a GOTO table, both through PCL
#   portb.asm     (f) port B's latch written every few instructions, TRISB cleared
#   eeprom.asm    (g) EEPROM writes, each waited for by polling WR
# The rates are chip cycles per second of processor time (user and system, so that a loaded machine's waits
# count for neither): gpsim finishes an EEPROM write in a few cycles where the chip (and simrun) takes 10 ms, so
# on eeprom.asm the two run different numbers of poll instructions but the same program.
#   benchmarks/simspeed.sh [BUILD_DIR] [PROGRAM...]     (default: build, all seven; simrun is built when missing)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
[ $# -gt 0 ] && shift
simrun=$build/bin/simrun
for tool in gpasm gpsim bc /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "simspeed: $tool is not on PATH" >&2; exit 1; }
done
if [ ! -x "$simrun" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" --target simrun -j 4 >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Runs a command with its output into $1 and prints the processor seconds it took.
seconds() {
    out=$1
    shift
    /usr/bin/time -f '%U %S' -o "$work/time.txt" "$@" >"$out" 2>&1
    awk '{ print $1 + $2 }' "$work/time.txt"
}

measure() {
    name=$1
    cp "$root/benchmarks/$name.asm" "$work/"
    (cd "$work" && gpasm -a inhx8m -p p16f84 "$name.asm" >/dev/null)
    finish=$(grep -E '^[0-9A-F]{4}   [0-9A-F]{4} .* finish ' "$work/$name.lst" | cut -c1-4)
    printf 'break e 0x%s\nrun\nquit\n' "$finish" >"$work/$name.stc"

    simrunTime=$(seconds "$work/$name.simrun.txt" "$simrun" --steps 100000000000 "$work/$name.lst")
    grep -q "^PC=$finish " "$work/$name.simrun.txt" || { echo "simspeed: simrun did not reach the end of $name" >&2; exit 1; }
    steps=$(sed -n 's/^STEPS \([0-9]*\) .*/\1/p' "$work/$name.simrun.txt")
    simrunCycles=$(sed -n 's/^STEPS [0-9]* CYCLES \([0-9]*\).*/\1/p' "$work/$name.simrun.txt")

    gpsimTime=$(seconds "$work/$name.gpsim.txt" gpsim -i -p p16f84 -c "$work/$name.stc" "$work/$name.hex")
    grep -q "Hit a Breakpoint" "$work/$name.gpsim.txt" || { echo "simspeed: gpsim did not reach the end of $name" >&2; exit 1; }
    # gpsim shows the cycle count as it stops: 0x0000000004252957 p16f84 ...
    gpsimHex=$(sed -n 's/^0x\([0-9A-F]*\) p16f84 .*/\1/p' "$work/$name.gpsim.txt" | head -n 1)
    gpsimCycles=$(echo "ibase=16; $gpsimHex" | bc)

    simrunRate=$(echo "$simrunCycles / $simrunTime / 1000000" | bc -l)
    gpsimRate=$(echo "$gpsimCycles / $gpsimTime / 1000000" | bc -l)
    printf '%-9s %12d %12d  %9.1f  %7.1f  %7.1f  %12.2f\n' "$name" "$steps" "$simrunCycles" \
        "$(echo "$steps / $simrunTime / 1000000" | bc -l)" "$simrunRate" "$gpsimRate" \
        "$(echo "$simrunRate / $gpsimRate" | bc -l)"
}

echo "                                         simrun   simrun    gpsim"
echo "program   instructions       cycles  M instr/s  M cyc/s  M cyc/s  simrun/gpsim"
if [ $# -eq 0 ]; then
    set -- loop timer0 indirect calls tables portb eeprom
fi
for program in "$@"; do
    measure "$program"
done
