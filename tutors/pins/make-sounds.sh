#!/usr/bin/env bash
# Makes KivoPins's own wave files in the given folder; the sounds several programs name (tg, tick, bp, zap2,
# snore, the question sounds) come from KivoHardware's script and zap from KivoAsk's, into the same folder.
set -euo pipefail
out=${1:?usage: make-sounds.sh folder}
mkdir -p "$out"
cd "$out"
fx() { sox -n -r 22050 -c 1 -b 16 "$@"; }
# The computer's hum and disk chatter, played in a loop while a lesson's program runs.
fx cter.wav synth 1.2 brownnoise lowpass 1200 tremolo 6 60 vol 0.4
