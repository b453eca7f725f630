#!/usr/bin/env bash
# Makes KivoClass's wave files in the given folder with sox: the chalk writing a zero and a one and the Go Home
# splash. The tick of a frame and the tap of a landing digit (tick, tg), which other programs name too, come from
# KivoHardware's script into the same folder. All are 22050 Hz mono 16-bit.
set -euo pipefail
out="${1:?usage: make-sounds.sh OUTPUT_FOLDER}"
mkdir -p "$out"
fmt=(-r 22050 -c 1 -b 16)

# Chalk on a board: band-limited noise, scratched in strokes.
sox -n "${fmt[@]}" "$out/chlk0.wav" synth 0.55 pinknoise band 2800 1400 tremolo 7 90 fade 0.02 0.55 0.08 norm -6
sox -n "${fmt[@]}" "$out/chlk1.wav" synth 0.35 pinknoise band 3200 1400 tremolo 9 90 fade 0.02 0.35 0.06 norm -6
sox -n "${fmt[@]}" "$out/spl.wav" synth 0.5 whitenoise band 1200 900 fade 0 0.5 0.45 norm -4
