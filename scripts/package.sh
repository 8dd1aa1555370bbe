#!/usr/bin/env bash
# Installs what is missing, builds the program and makes its Debian package:
# scripts/package.sh makes build-app/tarvelina_<version>_amd64.deb (the build machine's
# architecture); scripts/package.sh arm64 cross-builds build-arm64/tarvelina_<version>_arm64.deb;
# scripts/package.sh windows cross-builds the Windows program's zip and installer (see
# scripts/package-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = windows ]; then
    scripts/install-deps.sh windows
    scripts/build.sh windows
    exec scripts/package-windows.sh "$(scripts/build-qt-windows.sh | tail -1)"
fi
native="$(dpkg --print-architecture)"
arch="${1:-$native}"
if [ "$arch" = "$native" ]; then
    scripts/install-deps.sh package
    scripts/build.sh app
    folder=build-app
else
    scripts/install-deps.sh "package-$arch"
    scripts/build.sh "cross-$arch"
    folder="build-$arch"
fi
# dpkg-shlibdeps reads the dependencies off the program's own links, for its architecture.
(cd "$folder" && DEB_HOST_ARCH="$arch" cpack -G DEB)
