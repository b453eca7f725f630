#!/usr/bin/env bash
# Makes KivoHardware's wave files in the given folder: effects with sox, speech with espeak-ng.
set -euo pipefail
out=${1:?usage: make-sounds.sh folder}
mkdir -p "$out"
cd "$out"
fx() { sox -n -r 22050 -c 1 -b 16 "$@"; }
fx tg.wav synth 0.12 sine 880 fade 0 0.12 0.05 vol 0.6
fx tick.wav synth 0.03 square 1800 fade 0 0.03 0.02 vol 0.4
fx bp.wav synth 0.15 sine 660 vol 0.5
fx bep.wav synth 0.1 sine 1200 vol 0.5
fx buzzer.wav synth 0.5 square 180 vol 0.4
fx zap2.wav synth 0.4 sine 2000-200 vol 0.5
fx Moz.wav synth 1.5 sine 620 tremolo 30 90 vol 0.3
fx bk.wav synth 0.18 brownnoise lowpass 900 fade 0 0.18 0.1 vol 0.9 pad 0 0.05 repeat 1
cp bk.wav bark.wav
fx snore.wav synth 1.6 brownnoise lowpass 300 tremolo 0.8 100 vol 0.8
fx App.wav synth 2.5 pinknoise tremolo 9 70 fade 0.2 2.5 0.8 vol 0.7
espeak-ng -w crct.wav "Correct!"
espeak-ng -w argh.wav -p 20 "Argh!"
