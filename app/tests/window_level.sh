#!/usr/bin/env bash
# The game in a real window: a synthetic click on the main screen's Start places level 1,
# the right arrow key runs the selected (blue) character, and F9 saves the level's input
# as a replay. The last frame must show the level (the red character where it starts, the
# start button gone), and the saved replay must name level 1 and hold the key presses.
#
# window_level.sh REDBLUE REDBLUE_PIXEL (run by run-under-xvfb)
set -euo pipefail
source "$(dirname "$0")/../../tools/wintest/wintest.sh"

game=$1
pixel=$2
wintest_private_data

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
"$game" --data-dir "$data" --screenshot "$data/last.png" >"$data/out.txt" 2>&1 &
pid=$!
log="$data/redblue.log"
events="$data/host-events.log"

wid=$(wintest_wait_window "Red and Blue" 90)
# The main screen reports itself to the host when it opens (after the loading screen).
wintest_wait_line "$events" "event=show_home_page" 90
# Start sits below the middle of the 1334 x 750 main screen; the level it starts reports
# itself too.
wintest_click_until "$wid" 667 455 "$events" "event=show_game_start" 30

# Keys go to the focused window.
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
xdotool keydown Right
# Held until the recorder has seen it: each F9 saves what it has so far.
deadline=$((SECONDS + 30))
until [ -f "$data/level_1.replay" ] && grep -q "key_down RightArrow" "$data/level_1.replay"; do
  [ $SECONDS -lt $deadline ] || wintest_fail "F9 saved no replay holding the right arrow within 30 s"
  xdotool key F9
  sleep 0.2
done
xdotool keyup Right
saved=$(wintest_count "$log" "replay saved to")
until grep -q "key_up RightArrow" "$data/level_1.replay"; do
  [ $SECONDS -lt $deadline ] || wintest_fail "the saved replay never held the right arrow's release"
  xdotool key F9
  wintest_wait_line "$log" "replay saved to" 10 $((saved + 1))
  saved=$((saved + 1))
done
head -n 2 "$data/level_1.replay" | grep -qx "@level 1" || wintest_fail "the replay does not name level 1"
if grep -q "F9" "$data/level_1.replay"; then wintest_fail "the save key was recorded"; fi

status=0
wintest_stop "$pid" 60 || status=$?
pid=""
[ "$status" -eq 0 ] || { cat "$data/out.txt" >&2; wintest_fail "the game ended with status $status"; }

# The red character stands at its start on the left (body colours E8372F, A51D1A, FF8A70);
# the main screen shows only sky there.
column=()
for y in $(seq 560 4 640); do column+=(190 "$y"); done
colours=$("$pixel" "$data/last.png" "${column[@]}") || wintest_fail "no last frame was saved"
grep -Eq "^(E8372F|A51D1A|FF8A70)" <<<"$colours" || wintest_fail "no red character in the last frame: $(tr '\n' ' ' <<<"$colours")"
# Where the green start button was, the level is drawn now.
button=$("$pixel" "$data/last.png" 600 455)
[[ "$button" != 5CC449* ]] || wintest_fail "the main screen's start button is still shown"
echo "PASS"
