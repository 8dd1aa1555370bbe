#!/usr/bin/env bash
# Configures and builds a preset of CMakePresets.json: "release" (the default: the
# program, tests and benchmarks, in build/), "app" (the program alone, in build-app/),
# "debug", "sanitize", "fuzz", "soft" (the software extended type), "cross-arm64",
# "cross-s390x" or "windows" (after building its Qt, libpng and giflib and unpacking AGG,
# once per machine).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
if [ "$preset" = windows ]; then
    scripts/build-qt-windows.sh
    scripts/build-libpng-windows.sh
    scripts/build-agg-windows.sh
    scripts/build-giflib-windows.sh
fi
# With ccache, every preset's compiles are kept in ~/.cache/ccache and found again by the
# next build, from this clone or any other: paths under the clone are hashed relative to
# it, and the build folder's own path not at all. An object whose text holds a path (the
# tests' data folder) is still compiled afresh for each clone. Set only for the first
# configure of a build folder, as CMake reads these variables then.
if command -v ccache >/dev/null; then
    export CMAKE_C_COMPILER_LAUNCHER="${CMAKE_C_COMPILER_LAUNCHER-ccache}"
    export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER-ccache}"
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    # The precompiled headers of the window and its tests: their macros and times are the compiler's to check.
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
fi
cmake --preset "$preset"
cmake --build --preset "$preset"
