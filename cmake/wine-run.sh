#!/bin/sh
# Runs a Windows program under Wine, as CMake's emulator for the windows preset (tests and
# build-time tools): wine-run.sh WINEPREFIX QT_BIN_FOLDER PROGRAM [ARGUMENTS...]
# The Wine prefix is made on first use; Qt's DLLs and MinGW's runtime DLLs are found
# through WINEPATH, as Windows finds DLLs on PATH.
set -eu
prefix="$1" qt_bin="$2"
shift 2
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=wine
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH="$(windows_path "$qt_bin");$(windows_path "$runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)"
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$prefix"
    # Tests start in parallel: one of them makes the prefix, the others wait for it.
    flock "$prefix/.making" sh -c '[ -f "$WINEPREFIX/system.reg" ] || "$1" wineboot --init >/dev/null 2>&1' sh "$wine"
fi
# What Wine starts for the prefix (its services, the desktop's explorer.exe) inherits the
# first program's output and outlives it, and a test's runner waits until every copy of
# its output is closed: minutes after the test had ended. The program writes to files of
# its own instead, shown once it ends.
output=$(mktemp) errors=$(mktemp)
status=0
"$wine" "$@" >"$output" 2>"$errors" || status=$?
cat "$output"
cat "$errors" >&2
rm -f "$output" "$errors"
exit "$status"
