#!/usr/bin/env bash
# The button in a real X server with real input: the events monitor logs what the button raises in
# "Clicks Only" and in "All Events" mode, and the button shows its over look while the pointer rests on it.
source "$(dirname "$0")/xsession.sh"

start_x
start_tester "$1"
checks=0

# Clicks Only: moving onto the button and clicking it once logs exactly one "Click".
move_to $AWAY_X $AWAY_Y 0.6
normal=$(pixel_at $BUTTON_X $BUTTON_Y)
move_to $BUTTON_X $BUTTON_Y 0.6
for _ in $(seq 1 20); do
  over=$(pixel_at $BUTTON_X $BUTTON_Y)
  [ "$over" != "$normal" ] && break
  sleep 0.25
done
checks=$((checks + 1))
if [ "$over" != "$normal" ]; then echo "ok: the over look shows while the pointer rests ($normal -> $over)"
else echo "FAIL: the button looks the same under the pointer ($over)"; failures=$((failures + 1)); fi
xdotool click 1; sleep 0.3
move_to $AWAY_X $AWAY_Y 0.6
checks=$((checks + 1)); check "Clicks Only logs one click" "$(read_monitor | tr '\n' ' ')" "Click "
checks=$((checks + 1)); check_pixel "the normal look is back after leaving" $BUTTON_X $BUTTON_Y "$normal"

# All Events: the same gesture logs the hover, the moves, the press, the release, the click and the
# leave, in that order. Focus events of the host come and go around them; they are left out here.
click_at 812 66
move_to $AWAY_X $AWAY_Y 0.6
move_to $BUTTON_X $BUTTON_Y 0.2
for _ in 1 2 3; do xdotool mousemove_relative 2 0; sleep 0.05; done
sleep 0.2
xdotool click 1; sleep 0.3
move_to $AWAY_X $AWAY_Y 0.6
log=$(read_monitor | sed '1d' | grep -v -E '^(GotFocus|LostFocus|Validate)$' | uniq | tr '\n' ' ')
checks=$((checks + 1)); check "All Events logs the gesture in order" "$log" "MouseIn MouseMove MouseDown MouseUp Click MouseOut "

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
