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
    libzip-dev libzip4
    libfreetype-dev libfontconfig-dev
    qt6-translations-l10n
)
# M6_WITH_TOOLS=tests: what the tests need besides (test.sh); =1: that and
# the tools for screenshots and benchmarks.
if [ "${M6_WITH_TOOLS:-0}" = 1 ] || [ "${M6_WITH_TOOLS:-0}" = tests ]; then
    # The package check; pdftotext and pdftoppm, which read the worksheets
    # back in their tests; mold, the faster linker the build picks up.
    packages+=(dpkg-dev file appstream desktop-file-utils poppler-utils mold)
    # openssl makes the certificate nobody trusts for a learning-record test;
    # node runs the LRS those tests send to (a machine that has node from
    # elsewhere, with its own npm, keeps it).
    packages+=(openssl)
    if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
        packages+=(nodejs npm)
    fi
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

if [ "${M6_WITH_TOOLS:-0}" = 1 ] || [ "${M6_WITH_TOOLS:-0}" = tests ]; then
    # The statement service (an open-source LRS) the learning-record tests
    # start on loopback; kept outside the repository and installed once.
    if [ "$(id -u)" -eq 0 ]; then
        lrs_dir=/var/cache/mizumo6-npm
    else
        lrs_dir="${XDG_CACHE_HOME:-$HOME/.cache}/mizumo6-npm"
    fi
    if [ ! -f "$lrs_dir/node_modules/xapi-statements/dist/server.js" ]; then
        echo "Installing xapi-statements into $lrs_dir"
        mkdir -p "$lrs_dir"
        npm install --prefix "$lrs_dir" --no-audit --no-fund --omit=dev --ignore-scripts \
            --loglevel=error xapi-statements@5.0.1
    fi
fi
