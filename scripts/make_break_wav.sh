#!/usr/bin/env bash
# Makes resources/break.wav: a soft three-note descending chime (G5, E5, C5), each
# note a sine with a quiet octave overtone and a long logarithmic fade, mono 22050 Hz 16-bit.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

note() { # note <file> <frequency> <overtone> <delay seconds>
  sox -n -r 22050 -c 1 -b 16 "$tmp/raw-$1" synth 1.1 sine "$2" sine mix "$3" \
      fade l 0.008 1.1 1.05 vol 0.45
  sox "$tmp/raw-$1" "$tmp/$1" pad "$4" 0
}
note a.wav 783.99 1567.98 0
note b.wav 659.25 1318.51 0.28
note c.wav 523.25 1046.50 0.56

sox -m "$tmp/a.wav" "$tmp/b.wav" "$tmp/c.wav" -r 22050 -c 1 -b 16 "$root/resources/break.wav" \
    norm -6 fade t 0 0 0.15
