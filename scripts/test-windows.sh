#!/usr/bin/env bash
# The Windows stage of the test command: builds Qt for Windows if it is not cached yet,
# cross-builds the windows preset, runs the whole suite under Wine (offscreen platform),
# the window tests once more on the Windows platform under Wine on a virtual X server, then
# makes the zip and the installer and checks the installer under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows
start=$SECONDS
scripts/build.sh windows
# One Wine server for the whole suite, started here with no end of its own: left to
# itself, it ends whenever no test runs for a moment and the next test's start races its
# ending ("wine client error ... Connection reset by peer"). A server left from the build
# ends first. A test that fails is still run once more, and fails the stage only if it
# fails again.
prefix="$PWD/build-windows/wine"
wineserver=/usr/lib/wine/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
WINEPREFIX="$prefix" "$wineserver" -w
mkdir -p "$prefix"
WINEPREFIX="$prefix" "$wineserver" -p </dev/null >/dev/null 2>&1
end_server() { WINEPREFIX="$prefix" "$wineserver" -k 2>/dev/null || true; }
trap end_server EXIT
ctest --preset windows --repeat until-pass:2
end_server
trap - EXIT
echo "== the window tests again on the Windows platform, under Wine on Xvfb"
qt="$HOME/.cache/tarvelina/qt-6.4.2-mingw64"
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=windows \
    cmake/wine-run.sh "$PWD/build-windows/wine" "$qt/bin" build-windows/window_tests.exe --gtest_brief=1
scripts/package.sh windows
scripts/check-windows-package.sh
echo "windows stage: $((SECONDS - start)) s"
