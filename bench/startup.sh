#!/usr/bin/env bash
# Start-up benchmark: time from starting the program until the topic menu's
# window is mapped, beside the same for a bare Qt window with a list and a
# button, on a private virtual screen. Prints each median and the ratio.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runs=${2:-15}
build=$(cd "$build" && pwd)
ninja -C "$build" mizumo6 m6bench_bare_window m6bench_mapwait >/dev/null

disp=:$((100 + RANDOM % 300))
Xvfb "$disp" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
data=$(mktemp -d)
trap 'kill $xpid 2>/dev/null; rm -rf "$data"' EXIT
sleep 1
export DISPLAY=$disp
export XDG_RUNTIME_DIR=$data

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
measure() {
    # One warm-up run so both start with the same disk cache.
    "$build/bench/m6bench_mapwait" "$@" >/dev/null
    for _ in $(seq "$runs"); do "$build/bench/m6bench_mapwait" "$@"; done | median
}
bare=$(measure "$build/bench/m6bench_bare_window")
menu=$(measure "$build/mizumo6" --data-dir "$data")
echo "bare Qt window: ${bare} ms (median of $runs)"
echo "topic menu:     ${menu} ms (median of $runs)"
awk -v m="$menu" -v b="$bare" 'BEGIN { printf "ratio: %.2f\n", m / b }'
