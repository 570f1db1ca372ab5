# Sourced by the end-to-end tests: a private X server, the program under test, and helpers to drive
# it with real input and read pixels off the screen.
set -euo pipefail

need() { command -v "$1" >/dev/null || { echo "FAIL: $1 is not installed"; exit 1; }; }
need Xvfb; need xdotool; need xclip; need /usr/bin/convert; need import

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses, so parallel test runs do not meet.
start_x() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    export DISPLAY=":$n"
    for _ in $(seq 1 100); do
      xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
      sleep 0.05
    done
    kill "${pids[-1]}" 2>/dev/null || true
  done
  echo "FAIL: no X server could be started"; exit 1
}

# Starts the tester and waits for its window; sets WINDOW, WX, WY (its client origin on screen).
# The tester goes to this X server whatever platform the caller's environment names (a caller that
# runs the unit tests may well have QT_QPA_PLATFORM=offscreen set).
start_tester() {
  QT_QPA_PLATFORM=xcb "$1" >"$work/tester.log" 2>&1 &
  pids+=($!)
  WINDOW=$(timeout 20 xdotool search --sync --name "Button Tester" | head -n 1) || { echo "FAIL: the tester window did not open"; cat "$work/tester.log"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  WX=$X WY=$Y
  sleep 0.5
}

# Real input, at window-relative positions.
click_at() { xdotool mousemove $((WX + $1)) $((WY + $2)) click 1; sleep 0.3; }

# The colour at a window-relative position on the screen, as "R,G,B".
pixel_at() {
  import -window root "$work/shot.png"
  /usr/bin/convert "$work/shot.png" -format "%[fx:int(255*p{$((WX + $1)),$((WY + $2))}.r)],%[fx:int(255*p{$((WX + $1)),$((WY + $2))}.g)],%[fx:int(255*p{$((WX + $1)),$((WY + $2))}.b)]" info:
}

check() {  # check DESCRIPTION ACTUAL EXPECTED
  if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1: got $2, expected $3"; failures=$((failures + 1)); fi
}
failures=0

# The events monitor's text, copied out through the clipboard as a user would (lines end in LF
# there; the program's own CR LF entries are checked by the widget tests).
read_monitor() {
  click_at 860 150
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null || true
}

move_to() { xdotool mousemove $((WX + $1)) $((WY + $2)); sleep "${3:-0.3}"; }

# Window-relative places the tests use: the button's centre and a spot of bare background.
BUTTON_X=864 BUTTON_Y=369
AWAY_X=900 AWAY_Y=640

# Waits up to five seconds for a pixel to take a colour, so a busy machine does not fail the test;
# then checks it.
check_pixel() {  # check_pixel DESCRIPTION X Y EXPECTED
  local value
  for _ in $(seq 1 20); do
    value=$(pixel_at "$2" "$3")
    [ "$value" = "$4" ] && break
    sleep 0.25
  done
  check "$1" "$value" "$4"
}
