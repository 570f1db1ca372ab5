#!/usr/bin/env bash
# Draws the README's contact sheet with kelvo-render: the fourteen button styles, then the frame,
# the scroll bar themes and an open colour picker. ImageMagick lays the pictures out; no text is
# drawn but the controls' own, so the sheet depends only on kelvo-render and the project's fonts.
#
#   tools/contact_sheet.sh [--check] KELVO_RENDER [OUT.png]
#
# Writes OUT.png (docs/contact-sheet.png by default). With --check it draws into a temporary
# file instead and fails when that differs from OUT.png in any pixel, naming how many.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
render=${1:?usage: tools/contact_sheet.sh [--check] KELVO_RENDER [OUT.png]}
out=${2:-docs/contact-sheet.png}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
background='#FFFFFF'

draw() {  # draw NAME ARGS...: one picture, on the sheet's background
  local name=$1; shift
  "$render" --background "$background" "$@" --out "$work/$name.png"
}

styles=(Aqua Cherry Cream Crystal Ice Longhorn Mac Office2007 Ooz Silver Vista VistaTaskBar WinXP Gradient)
pale=" Cream Crystal Ice Longhorn Mac Office2007 Silver WinXP "
buttons=()
for i in "${!styles[@]}"; do
  style=${styles[$i]}
  colour=()
  [[ $pale == *" $style "* ]] && colour=(--set 'CaptionColor=#202020')
  draw "button-$i" --set "ButtonStyle=$style" --set "Caption=$style" "${colour[@]}" --size 112x34
  buttons+=("$work/button-$i.png")
done

draw frame-4 --control KelvoFrame --set FrameStyle=4 --set Caption=KelvoFrame --size 180x188
draw frame-1 --control KelvoFrame --set FrameStyle=1 --set Caption=Options --size 180x188
scrollers=()
for theme in 0 1 2 4 6 7; do
  draw "scroller-$theme" --control KelvoScrollerV --set BarMode=BarModeTheme --set "BarThemeStyle=$theme" --size 17x188
  scrollers+=("$work/scroller-$theme.png")
done
draw picker --control KelvoColorPicker --set CPTheme=2 --set Caption=KelvoColorPicker --state expanded

montage "${buttons[@]}" -tile 7x -geometry +6+6 -background "$background" "$work/buttons.png"
montage "${scrollers[@]}" -tile x1 -geometry +5+0 -background "$background" "$work/scrollers.png"
montage "$work/frame-4.png" "$work/frame-1.png" "$work/scrollers.png" "$work/picker.png" -tile x1 -geometry +8+0 \
  -background "$background" "$work/companions.png"
convert -background "$background" "$work/buttons.png" \( "$work/companions.png" -gravity north -splice 0x10 \) \
  -gravity center -append -bordercolor "$background" -border 6 -strip "$work/sheet.png"

if [ $check -eq 0 ]; then
  mkdir -p "$(dirname "$out")"
  cp "$work/sheet.png" "$out"
  exit 0
fi
# Pixels, not bytes: the files' metadata may differ between ImageMagick versions.
differ=$(compare -metric AE "$out" "$work/sheet.png" null: 2>&1) || true
if [ "$differ" != "0" ]; then
  echo "$out no longer matches what kelvo-render draws ($differ pixels differ);" \
       "run tools/contact_sheet.sh build/tools/kelvo-render and commit the picture" >&2
  exit 1
fi
echo "$out matches what kelvo-render draws"
