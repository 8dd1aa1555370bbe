#!/usr/bin/env bash
# Makes the Debian package and holds it, and what it installs, to the distributions'
# rules: lintian, the AppStream entry, the menu entry and the manual page, each failing
# on any error or warning.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/package.sh
deb=$(ls build-app/tarvelina_*_"$(dpkg --print-architecture)".deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

echo "== lintian $deb"
lintian --fail-on error,warning --info "$deb"
echo "== appstreamcli"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
echo "== desktop-file-validate"
desktop-file-validate "$root"/usr/share/applications/*.desktop
for page in "$root"/usr/share/man/man1/tarvelina.1.gz "$root"/usr/share/man/ru/man1/tarvelina.1.gz; do
    echo "== the manual page ${page#"$root"}"
    # groff's own warnings, and man's: any line on standard error fails.
    warnings=$( { zcat "$page" | groff -k -ww -z -man -Tutf8; } 2>&1; LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "$warnings"
        exit 1
    fi
done
echo "package checks passed: $deb"
