#!/usr/bin/env bash
# Makes every sound clip of the game with sox into resources/Sound/: mono, 22050 Hz, 16-bit.
# Short effects are WAV; the win jingle and the music loop are Ogg Vorbis, which is smaller there.
# Effects peak at -3 dBFS, the music at -10 dBFS so it stays under them.
# Usage: tools/make-sounds.sh   (needs sox; tools/install-deps.sh installs it)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/resources/Sound"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Parts are made at 44.1 kHz (pluck needs that rate), 14 dB under full scale so filters and
# mixes have room; only the final write normalises and goes down to 22050 Hz, 16-bit. -R keeps
# the noise the same on every run, -D leaves silence silent instead of dithering it.
# part NAME "SYNTH ARGUMENTS" [EFFECTS...]
part() {
    local name=$1 tone=$2
    shift 2
    # shellcheck disable=SC2086  # the synth arguments are meant to split into words
    sox -R -D -r 44100 -c 1 -n -e floating-point -b 32 "$work/$name.wav" synth $tone gain -14 "$@"
}

# Runs effects over one part: fx OUT IN EFFECTS...
fx() {
    local name=$1 input=$2
    shift 2
    sox -D "$work/$input.wav" -e floating-point -b 32 "$work/$name.wav" "$@"
}

# Chains parts end to end: chain OUT IN...
chain() {
    local name=$1
    shift
    local inputs=()
    for p in "$@"; do inputs+=("$work/$p.wav"); done
    sox -D "${inputs[@]}" -e floating-point -b 32 "$work/$name.wav"
}

# Reverb adds no tail of its own, so parts are padded first; after reverb sox no longer knows
# where a part ends, so fades there give their end explicitly.

# Mixes parts with weights: mix OUT WEIGHT IN [WEIGHT IN]... [-- EFFECTS...]
mix() {
    local name=$1
    shift
    local inputs=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        inputs+=(-v "$1" "$work/$2.wav")
        shift 2
    done
    [ $# -gt 0 ] && shift
    # Effects run in a second pass: while mixing, sox judges "the end" by the first input only.
    sox -D -m "${inputs[@]}" -e floating-point -b 32 "$work/$name-mixed.wav"
    fx "$name" "$name-mixed" "$@"
}

# Silence of a given length, for gaps between parts.
silence() { sox -D -r 44100 -c 1 -n -e floating-point -b 32 "$work/$1.wav" trim 0 "$2"; }

# Delays a part: later OUT IN SECONDS
later() { fx "$1" "$2" pad "$3"; }

# Writes the final clip: finish PART FILE PEAK_DB. The short fades at both edges make sure every
# clip starts and ends at silence, so nothing clicks.
finish() {
    local options=(-r 22050 -c 1)
    case "$2" in
        *.ogg) options+=(-C 3) ;;
        *) options+=(-b 16 -e signed-integer) ;;
    esac
    sox -D "$work/$1.wav" "${options[@]}" "$out/$2" rate 22050 fade q 0.002 0 0.005 gain -n "$3"
}

# Audio_btn: a soft, short click for every screen button.
part btn_body "0.06 sine 1500-800" fade l 0.002 0 0.055
part btn_tick "0.02 sine 3200" fade l 0.001 0 0.019
mix btn 1 btn_body 0.35 btn_tick -- lowpass 5000
finish btn Audio_btn.wav -3

# Audio_btn2: a punchy tap, a low thump under a snap.
part tap_thump "0.12 sine 260-70" fade l 0.002 0 0.11
part tap_snap "0.02 whitenoise" highpass 2000 fade l 0.001 0 0.019
mix tap 1 tap_thump 0.5 tap_snap
finish tap Audio_btn2.wav -3

# Blew: one stroke of the pump, a short whoosh of air.
part blew "0.38 pinknoise" highpass 250 lowpass 1800 fade q 0.1 0 0.25
finish blew Blew.wav -3

# BalloonBroken: a pop, a crack of noise over a falling thump with a little room.
part pop_crack "0.05 whitenoise" lowpass 4000 fade l 0.0005 0 0.049
part pop_body "0.15 sine 180-60" fade l 0.001 0 0.14
mix pop 1 pop_crack 0.8 pop_body -- pad 0 0.15 reverb 20 50 30 fade l 0 0.3 0.12
finish pop BalloonBroken.wav -3

# timeup: beep, beep, buzz.
part beep_tone "0.12 square 880" lowpass 3000 fade q 0.005 0 0.02
silence beep_gap 0.06
part buzz_a "0.36 sawtooth 220" fade q 0.01 0 0.12
part buzz_b "0.36 sawtooth 223" fade q 0.01 0 0.12
mix buzz 1 buzz_a 1 buzz_b -- lowpass 2000
chain timeup beep_tone beep_gap beep_tone beep_gap buzz
finish timeup timeup.wav -3

# win: a rising plucked arpeggio landing on a held, shimmering chord.
n=0
for note in C5 E5 G5 C6; do
    part "win_arp$n" "0.9 pluck $note" fade l 0.002 0 0.5
    later "win_arp${n}d" "win_arp$n" "$(printf '0.%d' "$n")"
    n=$((n + 1))
done
for note in G5 C6 E6; do
    part "win_chord_$note" "1.0 triangle $note" tremolo 6 20 fade q 0.02 0 0.7
    later "win_chord_${note}d" "win_chord_$note" 0.45
done
part win_sparkle "0.4 sine C7" fade l 0.002 0 0.38
later win_sparkled win_sparkle 0.45
mix win 1 win_arp0d 1 win_arp1d 1 win_arp2d 1 win_arp3d \
    0.45 win_chord_G5d 0.45 win_chord_C6d 0.45 win_chord_E6d 0.25 win_sparkled \
    -- lowpass 6000 pad 0 0.05 reverb 30 50 40 fade q 0.005 1.5 0.3
finish win win.ogg -3

# lose: three falling notes, the last one sagging.
part lose_1 "0.2 triangle G4" fade q 0.01 0 0.05
part lose_2 "0.2 triangle F#4" fade q 0.01 0 0.05
part lose_3 "0.5 triangle 294-247" tremolo 5 30 fade q 0.01 0 0.3
chain lose_notes lose_1 lose_2 lose_3
fx lose lose_notes lowpass 2200
finish lose lose.wav -3

# clockH: a wooden tick.
part tick_hi "0.05 sine 1800" fade l 0.0005 0 0.048
part tick_lo "0.05 sine 2700" fade l 0.0005 0 0.03
part tick_noise "0.01 whitenoise" bandpass 3000 1q fade l 0.0005 0 0.009
mix tick 1 tick_hi 0.5 tick_lo 0.4 tick_noise
finish tick clockH.wav -3

# tip1: a bright ping.
part ping_a "0.45 sine A6" fade l 0.002 0 0.44
part ping_b "0.2 sine A7" fade l 0.002 0 0.19
mix ping 1 ping_a 0.3 ping_b
finish ping tip1.wav -3

# shoot: a toy gun's snap, a burst of noise over a kick.
part shot_noise "0.25 whitenoise" lowpass 3500 fade l 0.0005 0 0.24
part shot_kick "0.18 sine 150-45" fade l 0.001 0 0.17
mix shot 1 shot_noise 0.9 shot_kick -- overdrive 6 pad 0 0.05 reverb 15 50 20 fade l 0 0.3 0.1
finish shot shoot.wav -3

# Suction: a rising slurp.
part suck_tone "0.45 sine 250-800" tremolo 28 60
part suck_air "0.45 pinknoise" bandpass 1200 1.5q
mix suck 1 suck_tone 0.5 suck_air -- fade q 0.05 0 0.15
finish suck Suction.wav -3

# Audio_error: two low blips.
part err_blip "0.12 triangle 196" lowpass 1200 fade q 0.005 0 0.03
silence err_gap 0.05
chain err err_blip err_gap err_blip
finish err Audio_error.wav -3

# Audio_clock: tick ... tock.
part clk_tick "0.05 sine 2400" fade l 0.0005 0 0.048
part clk_tock "0.05 sine 1600" fade l 0.0005 0 0.048
silence clk_gap 0.25
silence clk_tail 0.2
chain clk clk_tick clk_gap clk_tock clk_tail
finish clk Audio_clock.wav -3

# Audio_star: a quick sparkle of high notes.
n=0
for note in E6 G#6 B6 E7; do
    part "star_$n" "0.45 sine $note" fade l 0.002 0 0.44
    later "star_${n}d" "star_$n" "$(printf '0.%02d' $((n * 6)))"
    n=$((n + 1))
done
mix star 1 star_0d 1 star_1d 1 star_2d 1 star_3d -- pad 0 0.12 reverb 25 50 30 fade q 0.002 0.75 0.2
finish star Audio_star.wav -3

# bgm: a gentle 16 s loop at 120 beats a minute, eight bars of C Am F G C Am Dm G.
# Every note fits its own slot and is silent at the slot's end, so the last bar runs into the
# first without a seam. Slots are whole samples at 44.1 kHz (an eighth is 11025), so the loop is
# exactly 16 s.
eighth=11025s
half=44100s
chords=("C4 G4 C5 E5" "A3 E4 A4 C5" "F3 C4 F4 A4" "G3 D4 G4 B4"
        "C4 G4 C5 E5" "A3 E4 A4 C5" "D4 A4 D5 F5" "G3 D4 G4 B4")
bass=("C3 C3" "A2 A2" "F2 F2" "G2 G2" "C3 C3" "A2 A2" "D3 D3" "G2 B2")
bells=("E5 G5" "A5 E5" "F5 A5" "G5 D5" "E5 C6" "C6 A5" "F5 D5" "B4 D5")
arp=()
low=()
bell=()
for bar in 0 1 2 3 4 5 6 7; do
    read -r -a tones <<<"${chords[$bar]}"
    for step in 0 1 2 3 2 1 2 3; do
        note=${tones[$step]}
        [ -f "$work/arp_$note.wav" ] || part "arp_$note" "$eighth pluck $note" fade q 0.004 0 0.06
        arp+=("arp_$note")
    done
    for note in ${bass[$bar]}; do
        [ -f "$work/bass_$note.wav" ] || part "bass_$note" "$half triangle $note" lowpass 600 fade q 0.03 0 0.25
        low+=("bass_$note")
    done
    for note in ${bells[$bar]}; do
        [ -f "$work/bell_$note.wav" ] || part "bell_$note" "$half sine $note" fade l 0.004 0 0.95
        bell+=("bell_$note")
    done
done
chain bgm_arp "${arp[@]}"
chain bgm_bass "${low[@]}"
chain bgm_bell "${bell[@]}"
mix bgm 0.8 bgm_arp 0.7 bgm_bass 0.35 bgm_bell -- lowpass 3000 fade q 0.01 0 0.01
finish bgm bgm.ogg -10

# bgm_play: the play track, a livelier 13.7 s loop at 140 beats a minute, eight bars of
# Am F C G Am F G E, with a soft off-beat tick. Built like bgm; an eighth is 9450 samples.
eighth=9450s
half=37800s
chords=("A3 E4 A4 C5" "F3 C4 F4 A4" "C4 G4 C5 E5" "G3 D4 G4 B4"
        "A3 E4 A4 C5" "F3 C4 F4 A4" "G3 D4 G4 B4" "E3 B3 E4 G#4")
bass=("A2 A2" "F2 F2" "C3 C3" "G2 G2" "A2 A2" "F2 F2" "G2 G2" "E2 E2")
arp=()
low=()
tick=()
part play_tick_on "$eighth sine 2400" fade l 0.001 0 0.03
part play_tick_off "$eighth sine 2400" gain -60
for bar in 0 1 2 3 4 5 6 7; do
    read -r -a tones <<<"${chords[$bar]}"
    for step in 0 2 1 3 0 2 1 3; do
        note=${tones[$step]}
        [ -f "$work/play_arp_$note.wav" ] || part "play_arp_$note" "$eighth pluck $note" fade q 0.003 0 0.05
        arp+=("play_arp_$note")
    done
    for note in ${bass[$bar]}; do
        [ -f "$work/play_bass_$note.wav" ] || part "play_bass_$note" "$half square $note" lowpass 500 fade q 0.02 0 0.2
        low+=("play_bass_$note")
    done
    for step in 0 1 2 3; do tick+=(play_tick_off play_tick_on); done
done
chain play_arp "${arp[@]}"
chain play_bass "${low[@]}"
chain play_tick "${tick[@]}"
mix bgm_play 0.8 play_arp 0.5 play_bass 0.12 play_tick -- lowpass 3500 fade q 0.01 0 0.01
finish bgm_play bgm_play.ogg -10

ls -l "$out"
