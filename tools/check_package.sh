#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, unpacks it into a
# temporary root and checks the installed program as a user would meet it.
# Usage: tools/check_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pass=0 fail=0
ok() { echo "ok: $1"; pass=$((pass + 1)); }
bad() { echo "FAILED: $1"; fail=$((fail + 1)); }
check() { local what=$1; shift; if "$@"; then ok "$what"; else bad "$what"; fi; }

(cd "$build" && cpack -G DEB -B "$work/pkg" >/dev/null)
deb=$(ls "$work"/pkg/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "package: $(basename "$deb")"
echo "depends: $depends"
for d in fonts-ipafont-gothic fonts-ipafont-mincho fonts-morisawa-bizud-gothic libqt6widgets6 libqt6svg6 libqt6multimedia6 libqt6charts6 qt6-translations-l10n; do
    check "depends on $d" grep -q "$d" <<<"$depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
prog=$root/usr/bin/mizumo6
check "program installed" test -x "$prog"
check "sound module installed" test -f "$root/usr/lib/mizumo6/m6sound.so"
check "chart module installed" test -f "$root/usr/lib/mizumo6/m6charts.so"
check "learning-record sender installed" test -f "$root/usr/lib/mizumo6/m6xapisend.so"
check "zip reader installed" test -f "$root/usr/lib/mizumo6/m6zip.so"
id=jp.morinoapri.mizumo6
check "menu entry" test -f "$root/usr/share/applications/$id.desktop"
check "scalable icon" test -f "$root/usr/share/icons/hicolor/scalable/apps/$id.svg"
check "48px icon" test -f "$root/usr/share/icons/hicolor/48x48/apps/$id.png"
check "metainfo" test -f "$root/usr/share/metainfo/$id.metainfo.xml"
if command -v appstreamcli >/dev/null; then
    check "metainfo validates" appstreamcli validate --no-net --explain \
        "$root/usr/share/metainfo/$id.metainfo.xml"
fi
if command -v desktop-file-validate >/dev/null; then
    check "menu entry validates" desktop-file-validate "$root/usr/share/applications/$id.desktop"
fi

env -u DISPLAY -u QT_QPA_PLATFORM "$prog" --version >"$work/version" 2>&1 || true
check "--version" grep -q "Ver 2.21" "$work/version"
env -u DISPLAY -u QT_QPA_PLATFORM "$prog" --where >"$work/where" 2>&1 || true
check "finds its resource folder" grep -qx "resources: $root/usr/share/mizumo6" "$work/where"
check "resource folder has the sounds" test -f "$root/usr/share/mizumo6/sounds/seikai.wav"

# A user with an empty home: the results and learner files go to that
# user's data folder, never into the install folder.
home=$work/home
mkdir -p "$home"
chmod 755 "$work"
chown 65534:65534 "$home"
userdata=$home/.local/share/morinoapri/mizumo6
setpriv --reuid=65534 --regid=65534 --clear-groups \
    env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$home" \
    ASAN_OPTIONS=detect_leaks=0 timeout 60 "$prog" >"$work/run.log" 2>&1 &
runner=$!
for _ in $(seq 300); do
    [ -f "$userdata/s6seiseki.dat" ] && [ -f "$userdata/s6siyou.dat" ] && break
    sleep 0.1
done
kill "$runner" 2>/dev/null || true
pkill -f "^$prog" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
check "results file in the user's data folder" test -f "$userdata/s6seiseki.dat"
check "roster file in the user's data folder" test -f "$userdata/s6siyou.dat"
check "nothing written into the install folder" \
    test -z "$(find "$root" -name 's6*.dat' -print -quit)"

echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
