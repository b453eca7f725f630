#!/usr/bin/env bash
# Makes KivoBench's wave file in the given folder: zap2.wav, the short-circuit zap, with sox (22050 Hz mono 16-bit).
set -euo pipefail
out="${1:?usage: make-sounds.sh OUTPUT_FOLDER}"
mkdir -p "$out"
sox -n -r 22050 -c 1 -b 16 "$out/zap2.wav" synth 0.5 sawtooth 1400-90 synth 0.5 sine amod 30 fade 0 0.5 0.15 vol 0.5
