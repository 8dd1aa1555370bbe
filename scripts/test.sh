#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the release build, the
# same suite built with AddressSanitizer and UndefinedBehaviorSanitizer, with the software
# extended type, cross-built for arm64 (the whole program) and s390x (the core) and run
# under qemu-user, cross-built for Windows and run under Wine (with its zip and installer),
# and each fuzz target for FUZZ_SECONDS (default 60). The window tests run under Qt's
# offscreen platform, and once more on a virtual X server, which the script starts itself.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

# The Qt for Windows takes longest of all and is built once per machine: it starts first,
# at the lowest priority, on what the other stages leave of the processors, and the
# Windows stage waits for it. Cached, it is done at once.
mkdir -p build-windows
setsid nice -n 19 sh -c 'scripts/build-qt-windows.sh && scripts/build-libpng-windows.sh' \
    > build-windows/libraries.log 2>&1 &
windows_libraries=$!
trap 'kill -- -$windows_libraries 2>/dev/null || true' EXIT
export QT_QPA_PLATFORM=offscreen

echo "== the code's format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

scripts/build.sh release
echo "== clang-tidy"
# The Windows-only sources are left to MinGW's warnings: clang-tidy here reads Linux's headers.
git ls-files 'raster/*.cpp' 'geometry/*.cpp' 'pictures/*.cpp' 'design/*.cpp' 'files/*.cpp' 'recovery/*.cpp' 'ui/*.cpp' 'app/*.cpp' 'tools/*.cpp' \
    ':!:*Windows.cpp' |
    xargs -P2 -n4 clang-tidy -p build --quiet --warnings-as-errors='*'
ctest --preset release
echo "== the window tests again on a real X server (Xvfb), through Qt's xcb platform"
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb build/tests/window_tests --gtest_brief=1

echo "== the suite under AddressSanitizer and UndefinedBehaviorSanitizer"
scripts/build.sh sanitize
ctest --preset sanitize

echo "== the suite with the software extended type"
scripts/build.sh soft
ctest --preset soft

echo "== arm64: the program and the suite, cross-built, under qemu-user"
scripts/build.sh cross-arm64
ctest --preset cross-arm64

echo "== s390x, big-endian: the core and its tests, cross-built, under qemu-user"
scripts/build.sh cross-s390x
ctest --preset cross-s390x

echo "== the Debian package"
scripts/check-package.sh

echo "== Windows: the program, the suite and the packages, under Wine"
if ! wait $windows_libraries; then
    tail -40 build-windows/libraries.log
    echo "the Qt or libpng for Windows did not build: build-windows/libraries.log"
    exit 1
fi
scripts/test-windows.sh

echo "== fuzzing"
scripts/build.sh fuzz
for target in canvas geometry extended design; do
    # New inputs go to a scratch folder; the committed corpus only seeds the run. A crash
    # leaves its input in build-fuzz/findings, to be added to fuzz/corpus as a test.
    scratch=$(mktemp -d)
    mkdir -p build-fuzz/findings
    status=0
    build-fuzz/fuzz/fuzz-$target -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix=build-fuzz/findings/$target- "$scratch" fuzz/corpus/$target \
        > build-fuzz/fuzz-$target.log 2>&1 || status=$?
    rm -rf "$scratch"
    if [ "$status" -ne 0 ]; then
        tail -40 build-fuzz/fuzz-$target.log
        echo "fuzz-$target found a failure (exit $status); its input is in build-fuzz/findings"
        exit 1
    fi
    echo "fuzz-$target: $(grep -E "^stat::number_of_executed_units|^extended operations checked" build-fuzz/fuzz-$target.log | tr '\n' ' ')"
done
echo "all passed"
