#!/usr/bin/env bash
# Makes KivoAsk's wave files in the given folder: effects with sox, spoken verdicts and the continue question with
# espeak-ng. All are 22050 Hz mono 16-bit.
set -euo pipefail
out="${1:?usage: make-sounds.sh OUTPUT_FOLDER}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fmt=(-r 22050 -c 1 -b 16)

tone() { # name seconds synth-arguments...
    local name="$1" seconds="$2"
    shift 2
    sox -n "${fmt[@]}" "$work/$name.wav" synth "$seconds" "$@"
}

# ppp: three quick rising pips for a new question.
tone p1 0.06 sine 660 fade 0 0.06 0.02
tone p2 0.06 sine 880 fade 0 0.06 0.02
tone p3 0.09 sine 1100 fade 0 0.09 0.04
tone gap 0.03 sine 0 vol 0
sox "$work/p1.wav" "$work/gap.wav" "$work/p2.wav" "$work/gap.wav" "$work/p3.wav" "$out/ppp.wav"

# yes: a short tick as each choice appears.
tone yes 0.05 square 1500 fade 0 0.05 0.03 vol 0.4
cp "$work/yes.wav" "$out/yes.wav"

# vg: a welcome chord that fades out.
sox -n "${fmt[@]}" "$out/vg.wav" synth 1.2 pluck C4 pluck E4 pluck G4 pluck C5 remix - fade 0 1.2 0.6 norm -3

# zap: a falling buzz for a wrong answer.
sox -n "${fmt[@]}" "$out/zap.wav" synth 0.7 sawtooth 900-120 fade 0 0.7 0.2 vol 0.5

# wa: a rising arpeggio for a right answer.
tone w1 0.12 triangle 523 fade 0 0.12 0.03
tone w2 0.12 triangle 659 fade 0 0.12 0.03
tone w3 0.12 triangle 784 fade 0 0.12 0.03
tone w4 0.30 triangle 1047 fade 0 0.30 0.15
sox "$work/w1.wav" "$work/w2.wav" "$work/w3.wav" "$work/w4.wav" "$out/wa.wav"

# bell: a struck bell for going on.
sox -n "${fmt[@]}" "$out/bell.wav" synth 1.5 sine 1318 sine 2637 sine 3951 remix - fade 0 1.5 1.4 norm -3

speak() { # name text
    espeak-ng -v en -s 150 -w "$work/$1-raw.wav" "$2"
    sox "$work/$1-raw.wav" "${fmt[@]}" "$out/$1.wav" norm -3
}
speak a "That was not a very good result."
speak b "Perhaps a little more study on the PIC would help."
speak c "Good, but a bit more study. OK."
speak d "That's it. Now you are getting the hang of it."
speak e "You know the PIC very well."
speak f "What an excellent result."
speak g "Do you want to continue?"
