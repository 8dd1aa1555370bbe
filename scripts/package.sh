#!/usr/bin/env bash
# Installs what is missing, builds the program and makes its Debian package in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
dpkg-query -W -f='${Status}' dpkg-dev 2>/dev/null | grep -q "install ok installed" || {
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get install -y -qq --no-install-recommends dpkg-dev  # dpkg-shlibdeps finds the dependencies
}
scripts/build.sh app
(cd build && cpack -G DEB)
