#!/usr/bin/env bash
# Installs with apt whatever the build, the program and the tests need and
# is not there yet. Shared by run.sh and test.sh.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev libqt6svg6
    qt6-qpa-plugins libgl-dev
    fonts-ipafont-gothic fonts-ipafont-mincho fonts-morisawa-bizud-gothic
    libqt6multimedia6
    qt6-charts-dev libqt6charts6 libqt6opengl6-dev
)
# M6_WITH_TOOLS=tests: what the tests need besides (test.sh); =1: that and
# the tools for screenshots and benchmarks.
if [ "${M6_WITH_TOOLS:-0}" = 1 ] || [ "${M6_WITH_TOOLS:-0}" = tests ]; then
    # The package check; pdftotext and pdftoppm, which read the worksheets
    # back in their tests; mold, the faster linker the build picks up.
    packages+=(dpkg-dev file appstream desktop-file-utils poppler-utils mold)
fi
if [ "${M6_WITH_TOOLS:-0}" = 1 ]; then
    # Screenshots and the start-up benchmark.
    packages+=(xvfb xauth imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${missing[*]} (run as root to install them)" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
