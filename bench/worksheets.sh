#!/usr/bin/env bash
# Worksheet benchmark: the time the program takes to write a class's sheets
# (40 sheets of 30 problems with their keys, 80 pages) and the most it makes
# at once (200 sheets of 20 problems with their keys, 400 pages), start-up
# included, as a teacher runs it. Prints the median of RUNS runs for a
# generated topic and for a fraction topic (whose sheets hold the 20
# problems of their set). Goal: 200 sheets in under 2 s.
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
measure() { # TOPIC COUNT COPIES
    "$build/mizumo6" --worksheet "$1" --count "$2" --copies "$3" --seed 1 --out "$out/warm.pdf" >/dev/null
    for i in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$build/mizumo6" --worksheet "$1" --count "$2" --copies "$3" --seed "$i" \
            --out "$out/sheets.pdf" >/dev/null
        end=$(date +%s%N)
        echo $(((end - start) / 1000000))
    done | median
}
over=0
verdict() { # MS
    if [ "$1" -le 2000 ]; then echo ok; else
        over=1
        echo OVER
    fi
}
echo "load before: $(uptime | sed 's/.*load average: //')"
echo "topic 15,  40 sheets x 30 problems + keys: $(measure 15 30 40) ms (median of $runs)"
echo "topic 4,   40 sheets x 20 problems + keys: $(measure 4 20 40) ms (median of $runs)"
for topic in 15 4; do
    ms=$(measure "$topic" 20 200)
    echo "topic $topic, 200 sheets x 20 problems + keys: $ms ms (median of $runs; goal 2000 ms) $(verdict "$ms")"
done
echo "PDF size (last): $(stat -c %s "$out/sheets.pdf") bytes"
echo "load after: $(uptime | sed 's/.*load average: //')"
exit $over
