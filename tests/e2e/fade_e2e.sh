#!/usr/bin/env bash
# A slow fade on a real screen: with Fade Delay 100 and no hover effect, the button shows, a second
# after the pointer arrives, a look between its normal and its over face; each fade step reaches the
# screen as it is made.
source "$(dirname "$0")/xsession.sh"

start_x
start_tester "$1"
checks=0

# A point of the face clear of the caption.
FACE_X=810 FACE_Y=369

settled_at() {  # the colour once it has stopped changing
  local previous value
  previous=$(pixel_at "$1" "$2")
  for _ in $(seq 1 20); do
    sleep 0.25
    value=$(pixel_at "$1" "$2")
    [ "$value" = "$previous" ] && break
    previous=$value
  done
  echo "$value"
}

move_to $AWAY_X $AWAY_Y 0.6
normal=$(settled_at $FACE_X $FACE_Y)
move_to $FACE_X $FACE_Y 0.2
over=$(settled_at $FACE_X $FACE_Y)
move_to $AWAY_X $AWAY_Y 0.6
checks=$((checks + 1)); check_pixel "the normal look is back" $FACE_X $FACE_Y "$normal"

# Enable Effects (column B, row 4): open its list with F4 and pick "False", the last item.
# Fade Delay (column B, row 6): 100.
click_at 420 86
xdotool key F4
sleep 0.3
xdotool key End Return
sleep 0.3
click_at 405 134
xdotool key ctrl+a
xdotool type --delay 60 100
sleep 0.5

move_to $FACE_X $FACE_Y 1.5
between=$(pixel_at $FACE_X $FACE_Y)
echo "normal $normal, over $over, after 1.5 s of a slow fade $between"
checks=$((checks + 1))
if [ "$normal" != "$over" ] && awk -v n="$normal" -v o="$over" -v m="$between" 'BEGIN {
    split(n, a, ","); split(o, b, ","); split(m, c, ",");
    strictly = 0;
    for (i = 1; i <= 3; i++) {
      lo = a[i] < b[i] ? a[i] : b[i]; hi = a[i] < b[i] ? b[i] : a[i];
      if (c[i] < lo || c[i] > hi) exit 1;
      if (c[i] != a[i] && c[i] != b[i]) strictly = 1;
    }
    exit strictly ? 0 : 1 }'; then
  echo "ok: the slow fade shows a look between the normal and the over face"
else
  echo "FAIL: no look between normal ($normal) and over ($over) on screen: $between"; failures=$((failures + 1))
fi

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
