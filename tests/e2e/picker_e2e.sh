#!/usr/bin/env bash
# A colour picked on a real screen: expand the Border Color picker, click a point of its palette,
# confirm with its Ok image, and see the palette's colour at that point in the row's swatch and in
# the button's border.
source "$(dirname "$0")/xsession.sh"

start_x
start_tester "$1"
checks=0

# Border Style (column A, row 12): open its list and pick the item after Border_None.
click_at 150 282
xdotool key F4
sleep 0.3
xdotool key Down Return
sleep 0.5

# The Border Color row: swatch at (124, 223), its picker's handle just right of it.
click_at 197 233
sleep 1.5   # the expand animation
PALETTE_X=240 PALETTE_Y=275
picked=$(pixel_at $PALETTE_X $PALETTE_Y)
click_at $PALETTE_X $PALETTE_Y
click_at 330 382   # the Ok image
sleep 0.5
echo "palette colour at the pick: $picked"
checks=$((checks + 1)); check_pixel "the swatch shows the picked colour" 150 233 "$picked"
checks=$((checks + 1)); check_pixel "the button's border shows it too" 797 369 "$picked"

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
