#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with the arguments given
# (a design to open, say). The build's output goes to build-app/build.log; on a failure
# its last lines are shown.
set -euo pipefail
here="$(dirname "$0")"
"$here/install-deps.sh" run
mkdir -p "$here/../build-app"
log="$here/../build-app/build.log"
echo "Building Tarvelina (log: build-app/build.log)..."
if ! "$here/build.sh" app >"$log" 2>&1; then
    echo "The build failed; the last lines of build-app/build.log:" >&2
    tail -n 30 "$log" >&2
    exit 1
fi
exec "$here/../build-app/app/tarvelina" "$@"
