#!/bin/sh
# Makes KivoBurner's sounds with sox in the folder given: the socket click, the page turn, the chip dropping in, a
# switch toggling and the external adapter. The button tick, which other programs name too, comes from
# KivoHardware's script into the same folder.
set -e
out=${1:?usage: make-sounds.sh FOLDER}
fmt="-r 22050 -b 16 -c 1"
sox -n $fmt "$out/click.wav" synth 0.06 square 700 fade 0 0.06 0.05 vol 0.5
sox -n $fmt "$out/pape.wav" synth 0.35 brownnoise fade q 0.05 0.35 0.2 vol 0.7
sox -n $fmt "$out/chin.wav" synth 0.18 sine 1100:350 fade 0 0.18 0.08
sox -n $fmt "$out/chek.wav" synth 0.05 sine 1500 fade 0 0.05 0.03
sox -n $fmt "$out/extad.wav" synth 0.3 sine 440 sine 660 fade 0 0.3 0.1 vol 0.6
