#!/usr/bin/env bash
# Synthesises the game's sound effects and its background loop with sox.
#   assets/sound/build.sh
# Writes assets/resources/music/<name>.wav (effects: 22.05 kHz, mono, 16 bit) and
# assets/resources/music/Bgm_01.ogg (a 32 s loop: 120 bpm, C - Am - F - G, plucked melody over
# a soft pad and bass). Needs sox with its Ogg Vorbis format (Debian sox, libsox-fmt-vorbis or
# libsox-fmt-all). The outputs are committed: the game's build never runs this.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../resources/music"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
command -v sox >/dev/null || { echo "sound/build.sh: sox missing (apt-get install sox libsox-fmt-all)" >&2; exit 1; }

R=22050
fx() { # fx NAME sox-effects-and-synth... : one mono effect, normalised a little under full scale
  local name="$1"; shift
  sox -n -r $R -c 1 -b 16 "$tmp/$name.raw.wav" "$@"
  sox "$tmp/$name.raw.wav" -r $R -c 1 -b 16 "$out/$name.wav" norm -3
}

# jumps: the blue one a rounder bubble, the red one a brighter spring
fx default_jump_01 synth 0.20 sine 280:760 fade q 0.005 0.20 0.08
fx default_jump_02 synth 0.18 square 380:980 gain -6 lowpass 3000 fade q 0.005 0.18 0.07 vol 0.6
# a character standing in its own water: a loop of soft bubbling, no fade so it joins itself
sox -n -r $R -c 1 -b 16 "$tmp/w1.wav" synth 2.0 brownnoise lowpass 700 tremolo 3 60
sox -n -r $R -c 1 -b 16 "$tmp/w2.wav" synth 2.0 sine 500 synth 2.0 sine fmod 380:620 tremolo 4 90 vol 0.15
sox -m "$tmp/w1.wav" "$tmp/w2.wav" -r $R -c 1 -b 16 "$tmp/w.wav"
sox "$tmp/w.wav" "$out/water.wav" norm -6 fade t 0.01 2.0 0.01
# deaths: a falling groan, lower for the male one
fx death_male synth 0.6 sawtooth 360:110 lowpass 1200 fade q 0.01 0.6 0.25
fx death_female synth 0.6 triangle 760:240 fade q 0.01 0.6 0.25
# lever thrown: a click and a wooden clunk
sox -n -r $R -c 1 -b 16 "$tmp/c1.wav" synth 0.03 whitenoise highpass 2000 fade q 0 0.03 0.02
sox -n -r $R -c 1 -b 16 "$tmp/c2.wav" synth 0.14 square 140 gain -6 lowpass 600 fade q 0.002 0.14 0.1
sox "$tmp/c1.wav" "$tmp/c2.wav" "$tmp/lever.wav"
sox "$tmp/lever.wav" "$out/block_stick.wav" norm -3
# elevator switch pressed: two quick rising blips
sox -n -r $R -c 1 -b 16 "$tmp/s1.wav" synth 0.06 square 660 gain -6 lowpass 2500 fade q 0.002 0.06 0.02
sox -n -r $R -c 1 -b 16 "$tmp/s2.wav" synth 0.09 square 990 gain -6 lowpass 2500 fade q 0.002 0.09 0.04
sox "$tmp/s1.wav" "$tmp/s2.wav" "$tmp/sw.wav"
sox "$tmp/sw.wav" "$out/switch.wav" norm -4
# gate block moving: a stone rumble
sox -n -r $R -c 1 -b 16 "$tmp/b1.wav" synth 0.9 brownnoise lowpass 260 tremolo 12 40
sox -n -r $R -c 1 -b 16 "$tmp/b2.wav" synth 0.9 sine 70 vol 0.4
sox -m "$tmp/b1.wav" "$tmp/b2.wav" "$tmp/b.wav"
sox "$tmp/b.wav" "$out/block.wav" norm -3 fade q 0.05 0.9 0.3
# button click: short and dry
fx btn_click synth 0.05 sine 1400:900 fade q 0.001 0.05 0.04
# death in water: a splash, then a falling tone
sox -n -r $R -c 1 -b 16 "$tmp/d1.wav" synth 0.35 pinknoise highpass 400 lowpass 5000 fade q 0.005 0.35 0.3
sox -n -r $R -c 1 -b 16 "$tmp/d2.wav" synth 0.6 triangle 520:130 fade q 0.01 0.6 0.3 vol 0.7
sox "$tmp/d1.wav" "$tmp/d2.wav" "$tmp/dead.wav" splice -q 0.3,0.05
sox "$tmp/dead.wav" "$out/Dead.wav" norm -3
# key picked up: a bright rising arpeggio
for n in C6 E6 G6; do sox -n -r $R -c 1 -b 16 "$tmp/k_$n.wav" synth 0.08 pluck $n fade q 0.002 0.08 0.03; done
sox -n -r $R -c 1 -b 16 "$tmp/k_C7.wav" synth 0.25 pluck C7 fade q 0.002 0.25 0.2
sox "$tmp/k_C6.wav" "$tmp/k_E6.wav" "$tmp/k_G6.wav" "$tmp/k_C7.wav" "$tmp/key1.wav"
sox "$tmp/key1.wav" "$out/Key_01.wav" norm -3
# key lands in its slot: a two-note chime
sox -n -r $R -c 1 -b 16 "$tmp/c_a.wav" synth 0.12 sine G5 sine G6 fade q 0.002 0.12 0.05
sox -n -r $R -c 1 -b 16 "$tmp/c_b.wav" synth 0.45 sine C6 fade q 0.002 0.45 0.4
sox "$tmp/c_a.wav" "$tmp/c_b.wav" "$tmp/key2.wav"
sox "$tmp/key2.wav" "$out/Key_02.wav" norm -4
# level won: a short fanfare
i=0; parts=()
for nd in C5:0.14 E5:0.14 G5:0.14 C6:0.28 G5:0.14 C6:0.6; do
  n="${nd%%:*}"; d="${nd##*:}"; i=$((i + 1))
  sox -n -r $R -c 1 -b 16 "$tmp/v$i.wav" synth "$d" square "$n" square "$n" gain -6 lowpass 2800 fade q 0.005 "$d" 0.05 vol 0.5
  parts+=("$tmp/v$i.wav")
done
sox "${parts[@]}" "$tmp/vic.wav"
sox "$tmp/vic.wav" "$out/victory.wav" norm -3 fade q 0 1.44 0.3
# door sliding open
sox -n -r $R -c 1 -b 16 "$tmp/o1.wav" synth 0.9 brownnoise lowpass 500
sox -n -r $R -c 1 -b 16 "$tmp/o2.wav" synth 0.9 sine 110:220 vol 0.35
sox -m "$tmp/o1.wav" "$tmp/o2.wav" "$tmp/door.wav"
sox "$tmp/door.wav" "$out/Door.wav" norm -3 fade q 0.1 0.9 0.35
# coin: the two-note ding
sox -n -r $R -c 1 -b 16 "$tmp/g1.wav" synth 0.07 square B5 gain -6 lowpass 4000 vol 0.5
sox -n -r $R -c 1 -b 16 "$tmp/g2.wav" synth 0.3 square E6 gain -6 lowpass 4000 fade q 0 0.3 0.25 vol 0.5
sox "$tmp/g1.wav" "$tmp/g2.wav" "$tmp/coin.wav"
sox "$tmp/coin.wav" "$out/coin_get.wav" norm -3

# ---------------------------------------------------------------- background loop
# 16 bars of 2 s. Each bar: a chord pad, a bass on beats 1 and 3, eight melody eighth notes.
MR=44100
CHORDS=(C Am F G C Am F G Am F C G Am F G G)
declare -A PAD=([C]="C4 E4 G4" [Am]="A3 C4 E4" [F]="F3 A3 C4" [G]="G3 B3 D4")
declare -A BASS=([C]="C3 G2" [Am]="A2 E2" [F]="F2 C3" [G]="G2 D3")
MEL=(
  "E5 G5 C6 G5 E5 G5 D5 E5" "C5 E5 A5 E5 C5 E5 B4 C5" "A4 C5 F5 C5 A4 C5 G5 A5" "G5 F5 E5 D5 B4 D5 G4 -"
  "E5 G5 C6 G5 E5 G5 D5 E5" "C5 E5 A5 E5 C5 E5 B4 C5" "A4 C5 F5 A5 G5 F5 E5 D5" "D5 - B4 - G4 - - -"
  "E5 - A5 - C6 B5 A5 E5"  "F5 - A5 - C6 A5 F5 C5"  "E5 G5 C6 - G5 E5 C5 E5" "D5 - G5 - B5 A5 G5 -"
  "C6 - B5 A5 E5 - C5 E5"  "A5 - G5 F5 C5 - A4 C5"  "B4 D5 G5 - D5 G5 B5 -" "D6 - B5 - G5 - - -"
)
bars=()
for b in "${!CHORDS[@]}"; do
  ch="${CHORDS[$b]}"
  # pad: the chord held for the bar, soft triangle waves
  read -r p1 p2 p3 <<< "${PAD[$ch]}"
  sox -n -r $MR -c 1 -b 16 "$tmp/pad$b.wav" synth 2 triangle "$p1" synth 2 triangle mix "$p2" synth 2 triangle mix "$p3" \
      lowpass 1500 fade q 0.05 2 0.1 vol 0.22
  # bass
  read -r b1 b2 <<< "${BASS[$ch]}"
  sox -n -r $MR -c 1 -b 16 "$tmp/ba$b.wav" synth 1 sine "$b1" sine "$b1" fade q 0.01 1 0.6 vol 0.5
  sox -n -r $MR -c 1 -b 16 "$tmp/bb$b.wav" synth 1 sine "$b2" sine "$b2" fade q 0.01 1 0.6 vol 0.5
  sox "$tmp/ba$b.wav" "$tmp/bb$b.wav" "$tmp/bass$b.wav"
  # melody: eighth notes, "-" is a rest
  notes=()
  j=0
  for n in ${MEL[$b]}; do
    f="$tmp/m${b}_$j.wav"
    if [ "$n" = "-" ]; then
      sox -n -r $MR -c 1 -b 16 "$f" trim 0 0.25
    else
      sox -n -r $MR -c 1 -b 16 "$f" synth 0.25 pluck "$n" fade q 0.003 0.25 0.12 vol 0.55
    fi
    notes+=("$f"); j=$((j + 1))
  done
  sox "${notes[@]}" "$tmp/mel$b.wav"
  sox -m "$tmp/pad$b.wav" "$tmp/bass$b.wav" "$tmp/mel$b.wav" "$tmp/bar$b.wav"
  bars+=("$tmp/bar$b.wav")
done
sox "${bars[@]}" "$tmp/bgm.wav"
# a light echo for space; trimmed back to exactly 32 s so the loop point stays on the beat
sox "$tmp/bgm.wav" -r $MR -c 1 "$tmp/bgm2.wav" echo 0.8 0.7 250 0.25 norm -2 trim 0 32
sox "$tmp/bgm2.wav" -C 2 "$out/Bgm_01.ogg"
echo "sound/build.sh: wrote $(ls "$out" | wc -l) files to $out" >&2
