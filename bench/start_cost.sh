#!/usr/bin/env bash
# What starting kelvo-render costs as a whole process, beside a Qt program doing the same job
# (bench/render_copy.cpp): each draws a new button and writes it as a PNG, RUNS times in turn;
# prints the median wall-clock time of each and their ratio. Run on a quiet machine.
# usage: bench/start_cost.sh build/tools/kelvo-render build/bench/kelvo_render_copy [RUNS]
set -euo pipefail
ours=$1 copy=$2 runs=${3:-21}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
milliseconds() {  # the wall-clock time of one run of "$@", in milliseconds to a hundredth
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.2f\n", ns / 1e6 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
"$ours" --out "$out/warm.png" >/dev/null 2>&1  # the first run reads the libraries from disk
"$copy" "$out/warm.png" >/dev/null 2>&1
for ((i = 0; i < runs; ++i)); do
    milliseconds "$ours" --out "$out/ours.png" >>"$out/ours.txt"
    milliseconds "$copy" "$out/copy.png" >>"$out/copy.txt"
done
o=$(median <"$out/ours.txt") c=$(median <"$out/copy.txt")
awk -v o="$o" -v c="$c" -v n="$runs" 'BEGIN {
  printf "kelvo-render, a new button to PNG: %s ms; the Qt copy: %s ms; ratio %.2f (medians of %d runs)\n", o, c, o / c, n }'
