#!/usr/bin/env bash
# The menus in a real window, from a save with levels 1 and 2 won and 100 gold: the shop
# sells 5 strength for 50 gold, the level select starts level 2, the pause form's skip is
# granted by the host's simulated advertisement and places level 3, and the pause form's
# home button returns to the main screen. Gold, strength and the level are saved as they change.
#
# window_screens.sh REDBLUE (run by run-under-xvfb)
set -euo pipefail
source "$(dirname "$0")/../../tools/wintest/wintest.sh"

game=$1
wintest_private_data

printf '{\n  "GameLevel": 3,\n  "NowUseLevel": 1,\n  "GoldNumber": 100\n}\n' >"$data/settings.json"
chmod 600 "$data/settings.json"

export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
"$game" --data-dir "$data" >"$data/out.txt" 2>&1 &
pid=$!
events="$data/host-events.log"
settings="$data/settings.json"

# Clicks A, then B a moment later, until FILE holds one more line with TEXT (the first
# click opens the form whose control the second one presses).
click_pair_until() {
  local wid=$1 ax=$2 ay=$3 bx=$4 by=$5 file=$6 text=$7 seconds=$8
  local before deadline
  before=$(wintest_count "$file" "$text")
  deadline=$((SECONDS + seconds))
  while [ "$(wintest_count "$file" "$text")" -le "$before" ]; do
    [ $SECONDS -lt $deadline ] || wintest_fail "clicking $ax,$ay then $bx,$by gave no \"$text\" within $seconds s"
    wintest_click "$wid" "$ax" "$ay"
    sleep 0.5
    [ "$(wintest_count "$file" "$text")" -le "$before" ] || break
    wintest_click "$wid" "$bx" "$by"
    sleep 1
  done
}

wid=$(wintest_wait_window "Red and Blue" 90)
wintest_wait_line "$events" "event=show_home_page" 90

# The 1334 x 750 window shows the forms at their design size. The shop button sits at the
# top right; the first offer's price button below the shop's left picture.
wintest_click_until "$wid" 1254 64 "$events" "event=show_shop" 30
wintest_click_until "$wid" 397 545 "$settings" '"GoldNumber": 50' 30
# The strength is stored right after the gold.
wintest_wait_line "$settings" '"strengthNumber": 5' 10
# The shop's close button, then the main screen's level select button.
click_pair_until "$wid" 1137 95 667 595 "$events" "event=show_selectLevel" 30
# Level 2 is the second button of the first page.
wintest_click_until "$wid" 564 300 "$events" "remark1=2" 30
# The pause button at the top right, then the pause form's skip button.
click_pair_until "$wid" 1264 60 847 505 "$events" "showRewardAD entrance=skip_ads" 30
# The simulated showing rewards the skip: the level is left for level 3.
wintest_wait_line "$events" "remark1=3" 60
# Pause again, then home.
click_pair_until "$wid" 1264 60 487 505 "$events" "event=show_home_page" 30

status=0
wintest_stop "$pid" 60 || status=$?
pid=""
[ "$status" -eq 0 ] || { cat "$data/out.txt" >&2; wintest_fail "the game ended with status $status"; }
grep -q '"NowUseLevel": 3' "$settings" || wintest_fail "the skip did not save level 3: $(cat "$settings")"
echo "PASS"
