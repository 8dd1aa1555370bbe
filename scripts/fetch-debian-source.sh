#!/usr/bin/env bash
# fetch-debian-source.sh PACKAGE FOLDER
# Fetches Debian bookworm's source package PACKAGE (its .dsc and the files it names) into
# FOLDER/src, through apt-get with its own source list and state folders in FOLDER/apt, so
# that the system's package lists stay as they are. Takes the newest revision that the
# mirrors serve whole (a security upload may still be missing its parts on some of them).
# Does nothing while FOLDER/src holds a .dsc of PACKAGE. Prints the .dsc's path.
set -euo pipefail

package="$1"
folder="$2"
apt="$folder/apt"
src="$folder/src"

dsc=("$src/${package}_"*.dsc)
if [ -f "${dsc[0]}" ]; then
    echo "${dsc[0]}"
    exit 0
fi

mkdir -p "$apt/etc" "$apt/lists/partial" "$apt/cache/archives/partial" "$src"
cat > "$apt/etc/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
apt_options=(-o "Dir::Etc::SourceList=$apt/etc/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
apt-get "${apt_options[@]}" -qq update
for version in $(apt-cache "${apt_options[@]}" showsrc "$package" | sed -n 's/^Version: //p' | sort -rV); do
    if (cd "$src" && apt-get "${apt_options[@]}" -qq source --download-only "$package=$version") >/dev/null 2>&1; then
        break
    fi
    rm -f "$src/${package}_${version#*:}"*
done
dsc=("$src/${package}_"*.dsc)
[ -f "${dsc[0]}" ] || { echo "$package's source could not be fetched" >&2; exit 1; }
echo "${dsc[0]}"
