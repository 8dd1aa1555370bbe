#!/usr/bin/env bash
# Configures and builds the release tree in build/: the program, and with "test" (the
# default) the tests and benchmarks as well.
set -euo pipefail
cd "$(dirname "$0")/.."
with_tests=ON
[ "${1:-test}" = run ] && with_tests=OFF
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTARVELINA_BUILD_TESTS=$with_tests -DTARVELINA_BUILD_BENCHMARKS=$with_tests
cmake --build build
