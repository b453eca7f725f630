#!/usr/bin/env bash
# Makes KivoPins's own wave files in the given folder; the tutors' shared cues (tg, tick, bp, the question
# sounds) come from KivoHardware's script into the same folder.
set -euo pipefail
out=${1:?usage: make-sounds.sh folder}
mkdir -p "$out"
cd "$out"
fx() { sox -n -r 22050 -c 1 -b 16 "$@"; }
# The computer's hum and disk chatter, played in a loop while a lesson's program runs.
fx cter.wav synth 1.2 brownnoise lowpass 1200 tremolo 6 60 vol 0.4
fx zap.wav synth 0.5 whitenoise lowpass 3000 fade 0 0.5 0.3 vol 0.6
fx zap2.wav synth 0.3 sine 2400-300 vol 0.5
fx snore.wav synth 1.6 brownnoise lowpass 300 tremolo 0.8 100 vol 0.8
