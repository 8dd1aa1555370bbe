#!/usr/bin/env bash
# Configures and builds a preset of CMakePresets.json: "release" (the default: the
# program, tests and benchmarks, in build/), "app" (the program alone, in build-app/),
# "debug", "sanitize", "fuzz", "soft" (the software extended type), "cross-arm64",
# "cross-s390x" or "windows" (after building its Qt and libpng, once per machine).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
if [ "$preset" = windows ]; then
    scripts/build-qt-windows.sh
    scripts/build-libpng-windows.sh
fi
cmake --preset "$preset"
cmake --build --preset "$preset"
