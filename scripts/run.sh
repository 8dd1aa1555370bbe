#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
here="$(dirname "$0")"
"$here/install-deps.sh" run
"$here/build.sh" app
exec "$here/../build-app/app/tarvelina"
