# Helpers for window tests, sourced by a test script that runs under run-under-xvfb.
# Every wait polls with a deadline; none relies on a fixed sleep.

# wintest_fail MESSAGE: prints it and ends the test.
wintest_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wintest_wait_window NAME SECONDS: the id of the first visible window whose name matches.
# Polls rather than using xdotool's own --sync, which gives up at once when a search
# fails (as it can while a loaded machine is still starting the game).
wintest_wait_window() {
  local wid="" deadline=$((SECONDS + $2))
  while [ "$SECONDS" -lt "$deadline" ]; do
    wid=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    if [ -n "$wid" ]; then
      echo "$wid"
      return 0
    fi
    sleep 0.2
  done
  wintest_fail "no window named \"$1\" within $2 s"
}

# wintest_count FILE TEXT: how many lines of the file contain the text (0 when absent).
wintest_count() {
  if [ -f "$1" ]; then grep -cF -- "$2" "$1" || true; else echo 0; fi
}

# wintest_wait_line FILE TEXT SECONDS [COUNT]: waits until COUNT (default 1) lines hold TEXT.
wintest_wait_line() {
  local want=${4:-1}
  local deadline=$((SECONDS + $3))
  while [ "$(wintest_count "$1" "$2")" -lt "$want" ]; do
    [ $SECONDS -lt $deadline ] || wintest_fail "\"$2\" not in $1 within $3 s"
    sleep 0.1
  done
}

# wintest_click WINDOW X Y: a left click at a point of the window.
wintest_click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# wintest_click_until WINDOW X Y FILE TEXT SECONDS: clicks the point until one more line
# of the file holds TEXT than before (a click may land before the control is live), at
# most once a second, within the deadline.
wintest_click_until() {
  local before deadline next
  before=$(wintest_count "$4" "$5")
  deadline=$((SECONDS + $6))
  next=0
  while [ "$(wintest_count "$4" "$5")" -le "$before" ]; do
    [ $SECONDS -lt $deadline ] || wintest_fail "clicking $2,$3 gave no \"$5\" within $6 s"
    if [ $SECONDS -ge $next ]; then
      wintest_click "$1" "$2" "$3"
      next=$((SECONDS + 1))
    fi
    sleep 0.1
  done
}

# wintest_stop PID SECONDS: asks the process to end (SIGTERM ends the game through its quit
# hooks) and waits for it; returns its status.
wintest_stop() {
  kill -TERM "$1" 2>/dev/null || true
  local deadline=$((SECONDS + $2))
  while kill -0 "$1" 2>/dev/null; do
    if [ $SECONDS -ge $deadline ]; then
      kill -KILL "$1" 2>/dev/null || true
      wintest_fail "process $1 did not end within $2 s"
    fi
    sleep 0.1
  done
  wait "$1"
}

# wintest_private_data: a fresh writable folder in $data for the game, and on exit the game
# ($pid, once the test has set it) killed and the folder removed.
wintest_private_data() {
  data=$(mktemp -d)
  pid=""
  trap wintest_cleanup EXIT
}
wintest_cleanup() {
  [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$data"
}
