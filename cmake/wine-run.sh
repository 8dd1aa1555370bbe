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
#
# Wine's server now and then drops a client, more often on a loaded machine ("wine client
# error:...: Connection reset by peer", or the server ending just as a program connects):
# the program is ended before or while it runs, in less time than Wine takes to start a
# program at all, and its failure is Wine's, not its own. Such a run is made again, up
# to twice more; a program that fails by itself is never run again.
output=$(mktemp) errors=$(mktemp)
for attempt in 1 2 3; do
    status=0
    "$wine" "$@" >"$output" 2>"$errors" || status=$?
    [ "$status" -ne 0 ] && grep -q 'wine client error' "$errors" && [ "$attempt" -lt 3 ] || break
done
cat "$output"
cat "$errors" >&2
rm -f "$output" "$errors"
exit "$status"
