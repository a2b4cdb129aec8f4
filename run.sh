#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DM6_BUILD_TESTS=OFF >/dev/null
cmake --build build
exec ./build/mizumo6 "$@"
