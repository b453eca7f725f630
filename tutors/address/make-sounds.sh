#!/usr/bin/env bash
# Makes KivoAddress's own wave files in the given folder with sox. The shared cues (tg, tick, bp, the question
# mode's sounds) and zap2.wav come from the other programs' scripts, which write to the same folder.
set -euo pipefail
out=${1:?usage: make-sounds.sh folder}
mkdir -p "$out"
cd "$out"
fx() { sox -n -r 22050 -c 1 -b 16 "$@"; }
fx kopsy.wav synth 0.25 sine 300-900 fade 0 0.25 0.08 vol 0.5
fx knk.wav synth 0.06 brownnoise lowpass 600 fade 0 0.06 0.04 vol 0.9 pad 0 0.12 repeat 2
fx stp.wav synth 0.05 pinknoise lowpass 400 fade 0 0.05 0.04 vol 0.7 pad 0 0.25 repeat 3
fx dr.wav synth 0.5 sine 180-140 tremolo 18 40 fade 0 0.5 0.2 vol 0.5
fx scr.wav synth 0.6 whitenoise vol 0.3 highpass 2500 fade 0 0.6 0.3
fx splt.wav synth 0.3 brownnoise lowpass 500 fade 0 0.3 0.25 vol 0.9
fx dc.wav synth 0.8 square 120-60 fade 0 0.8 0.3 vol 0.4
