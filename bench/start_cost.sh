#!/usr/bin/env bash
# What starting Kelvo's programs costs as whole processes, each beside a Qt program doing the same
# job, run RUNS times in turn; prints the median wall-clock time of each and their ratio. Run on a
# quiet machine.
# - kelvo-render draws a new button and writes it as a PNG; kelvo_render_copy (render_copy.cpp)
#   renders a Fusion push button of the same size and caption and writes it the same way.
# - The tester (app/kelvo --quit-when-painted) starts and quits once its window is painted;
#   kelvo_tester_copy (tester_copy.cpp) does the same with the tester's window made of standard
#   widgets, from a recipe kelvo_tester_recipe reads off the tester first.
# usage: bench/start_cost.sh BUILD_FOLDER [RUNS]
set -euo pipefail
build=$1 runs=${2:-21}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$out}
milliseconds() {  # the wall-clock time of one run of "$@", in milliseconds to a hundredth
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.2f\n", ns / 1e6 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# compare LABEL "OURS..." "COPY...": RUNS alternating runs of each, after one run each that reads
# the libraries from disk.
compare() {
    local label=$1 ours=$2 copy=$3
    : >"$out/ours.txt"
    : >"$out/copy.txt"
    $ours >/dev/null 2>&1 || true
    $copy >/dev/null 2>&1 || true
    for ((i = 0; i < runs; ++i)); do
        milliseconds $ours >>"$out/ours.txt"
        milliseconds $copy >>"$out/copy.txt"
    done
    local o c
    o=$(median <"$out/ours.txt") c=$(median <"$out/copy.txt")
    awk -v l="$label" -v o="$o" -v c="$c" -v n="$runs" 'BEGIN {
      printf "%s: %s ms; the Qt copy: %s ms; ratio %.2f (medians of %d runs)\n", l, o, c, o / c, n }'
}
compare "kelvo-render, a new button to PNG" "$build/tools/kelvo-render --out $out/ours.png" "$build/bench/kelvo_render_copy $out/copy.png"
mkdir -p "$out/recipe"
"$build/bench/kelvo_tester_recipe" "$out/recipe" >/dev/null 2>&1
compare "the tester, started to its first painted window" "$build/app/kelvo --quit-when-painted" "$build/bench/kelvo_tester_copy $out/recipe"
