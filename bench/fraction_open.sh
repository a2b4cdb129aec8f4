#!/usr/bin/env bash
# Builds and runs the fraction drill opening benchmark.
#   bench/fraction_open.sh [BUILD_DIR] [ROUNDS]
# Uses the X display when there is one, the offscreen platform otherwise.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-fractions}
rounds=${2:-20}
ninja -C "$build" -j2 fraction_open >/dev/null
if [ -z "${DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
exec "$build/bench/fraction_open" "$rounds"
