#!/usr/bin/env bash
# Worksheet benchmark: the time the program takes to write 40 sheets of 30
# problems with their keys (160 pages), start-up included, as a teacher runs
# it. Prints the median of RUNS runs for a generated topic and for a fraction
# topic (whose sheets hold the 20 problems of their set, the most it takes).
# Usage: bench/worksheets.sh [BUILD_DIR] [RUNS]   (a Release build measures best)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runs=${2:-9}
build=$(cd "$build" && pwd)
ninja -C "$build" mizumo6 >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
measure() {
    local topic=$1 count=$2
    "$build/mizumo6" --worksheet "$topic" --count "$count" --copies 40 --seed 1 --out "$out/warm.pdf" >/dev/null
    for i in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$build/mizumo6" --worksheet "$topic" --count "$count" --copies 40 --seed "$i" \
            --out "$out/sheets.pdf" >/dev/null
        end=$(date +%s%N)
        echo $(((end - start) / 1000000))
    done | median
}
echo "topic 15, 40 sheets x 30 problems + keys: $(measure 15 30) ms (median of $runs)"
echo "topic 4,  40 sheets x 20 problems + keys: $(measure 4 20) ms (median of $runs)"
echo "PDF size: $(stat -c %s "$out/sheets.pdf") bytes"
