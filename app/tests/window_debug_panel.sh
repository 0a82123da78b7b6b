#!/usr/bin/env bash
# The developer test panel in a real window: the game starts with --debug-panel under a
# private X server, and synthetic clicks on the panel's buttons must change what they
# change: the log console button reports that no console is loaded, the close button
# closes the panel (the last frame no longer shows it).
#
# window_debug_panel.sh REDBLUE REDBLUE_PIXEL (run by run-under-xvfb)
set -euo pipefail
source "$(dirname "$0")/../../tools/wintest/wintest.sh"

game=$1
pixel=$2
wintest_private_data

# X and GL libraries keep memory to the end; the window run is not a leak test. The
# software renderer draws the same everywhere.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
"$game" --data-dir "$data" --debug-panel --screenshot "$data/last.png" >"$data/out.txt" 2>&1 &
pid=$!
log="$data/redblue.log"

wid=$(wintest_wait_window "Red and Blue" 90)
wintest_wait_line "$log" "developer test panel opened" 90

# The panel (520 x 460) sits in the middle of the 1334 x 750 window; its three action
# buttons are stacked under the title, the close button is at its top-right corner.
wintest_click_until "$wid" 667 285 "$log" "UIWindowMgr is not found!!!" 30

wintest_click_until "$wid" 887 185 "$log" "developer test panel closed" 30

status=0
wintest_stop "$pid" 60 || status=$?
pid=""
[ "$status" -eq 0 ] || { cat "$data/out.txt" >&2; wintest_fail "the game ended with status $status"; }
# The last frame no longer shows the first action button (opaque blue 69,115,184), read
# beside its label.
after=$("$pixel" "$data/last.png" 460 265) || wintest_fail "no last frame was saved"
r=$((16#${after:0:2})) g=$((16#${after:2:2})) b=$((16#${after:4:2}))
near() { [ $(( $1 > $2 ? $1 - $2 : $2 - $1 )) -le 3 ]; }
if near "$r" 69 && near "$g" 115 && near "$b" 184; then
  wintest_fail "the panel's button is still drawn after the close button was clicked"
fi
echo "PASS"
