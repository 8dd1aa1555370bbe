#!/usr/bin/env bash
# Checks the Windows installer made by scripts/package.sh windows, under Wine in a prefix
# of its own: a silent install (/S), the files, Start-menu entry and design association
# it leaves, the installed program started on the Windows platform (on a virtual X
# server) and still running after SECONDS_RUNNING (default 30), then the silent uninstall, which
# must leave nothing behind.
set -euo pipefail
cd "$(dirname "$0")/.."
installer=$(ls build-windows/tarvelina-*-setup.exe)
export WINEPREFIX="$PWD/build-windows/wine-install" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64 wineserver=/usr/lib/wine/wineserver
[ -x "$wine" ] || wine=wine wineserver=wineserver
rm -rf "$WINEPREFIX"
"$wine" wineboot --init >/dev/null 2>&1
folder="$WINEPREFIX/drive_c/Program Files/Tarvelina"
registry() { "$wine" reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }
fail() {
    echo "windows package: $*" >&2
    exit 1
}

echo "== silent install of $installer"
"$wine" "$installer" /S
"$wineserver" -w 2>/dev/null || true
for file in tarvelina.exe tarvelina-window.dll tarvelina-printing.dll Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll \
    platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll qt.conf uninstall.exe; do
    [ -f "$folder/$file" ] || fail "not installed: $file"
done
[ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Тарвелина.lnk" ] ||
    fail "no Start-menu entry"
[ "$(registry 'HKLM\Software\Classes\.tarvelina')" = Tarvelina.Design ] || fail "no association for .tarvelina"
registry 'HKLM\Software\Classes\Tarvelina.Design\shell\open\command' | grep -qF 'tarvelina.exe" "%1"' ||
    fail "no open command for designs"

echo "== the installed program, on the Windows platform"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=windows \
    timeout "${SECONDS_RUNNING:-30}" "$wine" 'C:\Program Files\Tarvelina\tarvelina.exe' || status=$?
[ "$status" -eq 124 ] || fail "the program ended by itself (exit $status) instead of running"
"$wineserver" -k 2>/dev/null || true

echo "== silent uninstall"
"$wine" 'C:\Program Files\Tarvelina\uninstall.exe' /S
"$wineserver" -w 2>/dev/null || true
[ ! -e "$folder" ] || fail "left behind: $(cd "$folder" && find . | tr '\n' ' ')"
[ -z "$(registry 'HKLM\Software\Classes\.tarvelina')" ] || fail "the association stays"
echo "windows package checks passed: $installer"
