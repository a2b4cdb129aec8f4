#!/usr/bin/env bash
# Start-up benchmark: time from starting the program until its first window
# is mapped, for the topic menu and for every screen `--topic N` opens, each
# run right after the floor (a bare Qt window with a list and a button) on a
# private virtual screen, so a busy machine slows both alike. Prints, per
# screen, the medians, the median of the paired ratios, and the peak memory
# 3 s after the start; then the class overview opened from the menu.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS] [MEMORY_RUNS]
#   SCREENS="menu 1 12" bench/startup.sh ...   measures those screens only
# Goals: menu <= 1.15, every topic <= 1.25, memory <= 42 MiB, overview <= 300 ms.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runs=${2:-15}
memruns=${3:-3}
build=$(cd "$build" && pwd)
ninja -C "$build" mizumo6 m6bench_bare_window m6bench_mapwait m6bench_overview_open >/dev/null

disp=:$((100 + RANDOM % 300))
Xvfb "$disp" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
data=$(mktemp -d)
trap 'kill $xpid 2>/dev/null; rm -rf "$data"' EXIT
sleep 1
export DISPLAY=$disp
export XDG_RUNTIME_DIR=$data
mkdir -p "$data/folder"

screens=${SCREENS:-menu $(seq 1 16)}
mapwait=$build/bench/m6bench_mapwait
bare=$build/bench/m6bench_bare_window
program() { # the command line of screen $1
    if [ "$1" = menu ]; then
        echo "$build/mizumo6 --data-dir $data/folder"
    else
        echo "$build/mizumo6 --data-dir $data/folder --topic $1"
    fi
}
median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

echo "load before: $(uptime | sed 's/.*load average: //')"
# One warm-up run of each, so all start with the same disk cache.
"$mapwait" "$bare" >/dev/null
for s in $screens; do
    # shellcheck disable=SC2046
    "$mapwait" $(program "$s") >/dev/null
done

printf '%-6s %9s %9s %7s %9s\n' screen floor_ms ms ratio peak_MiB
fail=0
for s in $screens; do
    floors=() times=() ratios=()
    for _ in $(seq "$runs"); do
        f=$("$mapwait" "$bare")
        # shellcheck disable=SC2046
        t=$("$mapwait" $(program "$s"))
        floors+=("$f") times+=("$t")
        ratios+=("$(awk -v t="$t" -v f="$f" 'BEGIN { printf "%.4f", t / f }')")
    done
    mems=()
    for _ in $(seq "$memruns"); do
        # shellcheck disable=SC2046
        mems+=("$("$mapwait" -m 3000 $(program "$s") | awk '{ printf "%.1f", $2 / 1024 }')")
    done
    fm=$(printf '%s\n' "${floors[@]}" | median)
    tm=$(printf '%s\n' "${times[@]}" | median)
    rm=$(printf '%s\n' "${ratios[@]}" | median)
    mm=$(printf '%s\n' "${mems[@]}" | median)
    limit=1.25
    [ "$s" = menu ] && limit=1.15
    verdict=$(awk -v r="$rm" -v l="$limit" -v m="$mm" 'BEGIN { print (r <= l && m <= 42) ? "ok" : "OVER" }')
    [ "$verdict" = ok ] || fail=1
    printf '%-6s %9.1f %9.1f %7.2f %9.1f  %s\n' "$s" "$fm" "$tm" "$rm" "$mm" "$verdict"
done
floor_mem=$("$mapwait" -m 3000 "$bare" | awk '{ printf "%.1f", $2 / 1024 }')
echo "floor peak memory: $floor_mem MiB"

# The class overview from the menu, over an empty folder and over a class of
# 40 learners with 100 records each.
"$build/bench/m6bench_overview_open" "$runs" || fail=1
echo "load after: $(uptime | sed 's/.*load average: //')"
exit $fail
