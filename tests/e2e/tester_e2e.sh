#!/usr/bin/env bash
# The tester in a real X server, driven by real mouse and keyboard input: picking "Gradient = 13"
# in the Button Style combo gives the button its gradient face, and typing a width widens it.
source "$(dirname "$0")/xsession.sh"
tester=$1

start_x
start_tester "$tester"

# The button sits at (797, 344), 134 × 50; Aqua's corner is see-through and shows the background.
before_left=$(pixel_at 800 369)

# Button Style: column A, row 18 -> combo at (124, 419), as wide as its longest item needs. Click
# into its text, open its list with F4 and pick the last item.
click_at 150 429
xdotool key F4
sleep 0.3
xdotool key End Return
sleep 0.5
check_pixel "the gradient's first column is the first normal colour, red" 797 369 "255,0,0"

# Width: column C, row 25 -> box at (633, 590) as designed, 38 pixels wide; the columns to its left
# move it right by the 16 pixels their wider combos need in this font.
click_at 662 599
xdotool key ctrl+a
xdotool type --delay 60 150
sleep 0.5
# 150 pixels wide: the last column is x = 946, where green has risen 149 of 150 steps to 253.
check_pixel "the button reaches its new right edge" 946 369 "255,253,0"
[ "$(pixel_at 947 369)" != "255,253,0" ] && echo "ok: the window shows beyond the new edge" || { echo "FAIL: the button is wider than asked"; failures=$((failures + 1)); }
[ "$before_left" != "255,0,0" ] && echo "ok: the face changed" || { echo "FAIL: the face was red before the pick"; failures=$((failures + 1)); }

import -window root /tmp/e2e-last.png 2>/dev/null || true
echo "$((4 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
