#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
M6_WITH_TOOLS=tests tools/setup.sh
# A whole build each time on a fresh machine: unity batches, no benchmarks,
# and line tables only (-g1), which is what the sanitizers' reports print.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DM6_SANITIZE=ON -DM6_UNITY=ON -DM6_BUILD_EXTRAS=OFF >/dev/null
cmake --build build-test
export QT_QPA_PLATFORM=offscreen
cd build-test
ctest --output-on-failure --timeout 300 -j2
