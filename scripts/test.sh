#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite (the window tests run
# under Qt's offscreen platform, so no display is needed).
set -euo pipefail
here="$(dirname "$0")"
"$here/install-deps.sh"
"$here/build.sh"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$here/../build" --output-on-failure -j2
