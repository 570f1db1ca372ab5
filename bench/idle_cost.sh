#!/usr/bin/env bash
# What hover tracking costs when nothing happens: a window of 50 Kelvo controls in a private X
# server, the pointer resting on one button, CPU time of the program and of the X server over 20 s.
# usage: bench/idle_cost.sh build/bench/kelvo_idle_window [CONTROLS]
set -euo pipefail
program=$1 count=${2:-50}
source "$(dirname "$0")/../tests/e2e/xsession.sh"
start_x
xserver=${pids[-1]}
QT_QPA_PLATFORM=xcb "$program" "$count" >"$work/idle.log" 2>&1 &
pids+=($!)
app=$!
timeout 20 xdotool search --sync --name "Kelvo idle window" >/dev/null
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --name "Kelvo idle window" | head -n 1)")"
xdotool mousemove $((X + 87)) $((Y + 45)); sleep 0.2; xdotool mousemove_relative 1 1
sleep 3   # every control settles; the pointer rests on the first button
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
a0=$(ticks "$app") x0=$(ticks "$xserver")
sleep 20
a1=$(ticks "$app") x1=$(ticks "$xserver")
awk -v a=$((a1 - a0)) -v x=$((x1 - x0)) -v hz="$hz" -v n="$count" 'BEGIN {
  printf "%d controls, pointer resting on one, 20 s: program %.2f %% of a core, X server %.2f %%\n", n, 100 * a / hz / 20, 100 * x / hz / 20 }'
