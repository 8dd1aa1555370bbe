#!/usr/bin/env bash
# Configures and builds a preset of CMakePresets.json: "release" (the default: the
# program, tests and benchmarks, in build/), "app" (the program alone, in build-app/),
# "debug", "sanitize", "fuzz", "soft" (the software extended type), "cross-arm64" or
# "cross-s390x".
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
cmake --preset "$preset"
cmake --build --preset "$preset"
