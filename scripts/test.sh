#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the release build, the
# same suite built with AddressSanitizer and UndefinedBehaviorSanitizer, with the software
# extended type, cross-built for arm64 (the whole program) and s390x (the core) and run
# under qemu-user, cross-built for Windows and run under Wine (with its zip and installer),
# and each fuzz target for FUZZ_SECONDS (default 60). The window tests run under Qt's
# offscreen platform, and once more on a virtual X server, which the script starts itself.
# Each stage prints its time, and the last lines list them all.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
scripts/install-deps.sh test

# The Qt for Windows takes longest of all and is built once per machine: it starts first,
# at the lowest priority, on what the other stages leave of the processors, and the
# program and its tests for Windows after it, so that the Windows stage, the last, finds
# them built. Cached, the libraries are done at once.
mkdir -p build-windows
setsid nice -n 19 scripts/build.sh windows > build-windows/build.log 2>&1 &
windows_build=$!
trap 'kill -- -$windows_build 2>/dev/null || true' EXIT
export QT_QPA_PLATFORM=offscreen

times=()
# stage NAME COMMAND...: runs the command as a stage of its own and prints its time.
stage() {
    local name="$1" start=$SECONDS
    shift
    echo "== $name"
    "$@"
    echo "== $name: $((SECONDS - start)) s"
    times+=("$name: $((SECONDS - start)) s")
}

format() {
    git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
}

# Every room's source but the Windows-only ones, left to MinGW's warnings (clang-tidy here
# reads Linux's headers), and the build's tools; the rooms' folders as the build declared
# them. A file that passed with the same unit, flags and checks is not read again.
tidy() {
    local folders sources
    mapfile -t folders < <(python3 -c 'import json, sys
print("\n".join(sorted({room["folder"] + "/*.cpp" for room in json.load(sys.stdin)["rooms"].values()})))' < build/rooms.json)
    mapfile -t sources < <(git ls-files "${folders[@]}" 'tools/*.cpp' ':!:*Windows.cpp')
    scripts/tidy.py build "${sources[@]}"
}

build_and_test() {
    scripts/build.sh "$1"
    ctest --preset "$1"
}

# Each target runs for FUZZ_SECONDS, two at a time: a run is one process on one processor.
# New inputs go to a scratch folder; the committed corpus only seeds the run. A crash
# leaves its input in build-fuzz/findings, to be added to fuzz/corpus as a test.
fuzz_one() {
    local target="$1" scratch status=0
    scratch=$(mktemp -d)
    build-fuzz/fuzz/fuzz-$target -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix=build-fuzz/findings/$target- "$scratch" fuzz/corpus/$target \
        > build-fuzz/fuzz-$target.log 2>&1 || status=$?
    rm -rf "$scratch"
    if [ "$status" -ne 0 ]; then
        tail -40 build-fuzz/fuzz-$target.log
        echo "fuzz-$target found a failure (exit $status); its input is in build-fuzz/findings"
        return 1
    fi
    echo "fuzz-$target: $(grep -E "^stat::number_of_executed_units|^extended operations checked" build-fuzz/fuzz-$target.log | tr '\n' ' ')"
}

fuzz() {
    scripts/build.sh fuzz
    mkdir -p build-fuzz/findings
    local pair first second
    # Two at a time; a pair of one name runs that one alone.
    for pair in "canvas geometry" "extended design" "recovery vector"; do
        read -r first second <<<"$pair"
        if [ -z "$second" ]; then
            fuzz_one "$first" || return 1
            continue
        fi
        fuzz_one "$first" &
        local running=$!
        fuzz_one "$second" || { wait $running || true; return 1; }
        wait $running
    done
}

windows_build() {
    if ! wait $windows_build; then
        tail -40 build-windows/build.log
        echo "the Qt or libpng for Windows, or the program, did not build: build-windows/build.log"
        return 1
    fi
}

stage "the code's format" format
stage "the release build" scripts/build.sh release
stage "clang-tidy" tidy
stage "the suite" ctest --preset release
stage "the window tests again on a real X server (Xvfb), through Qt's xcb platform" \
    xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb build/tests/window_tests --gtest_brief=1
stage "the suite under AddressSanitizer and UndefinedBehaviorSanitizer" build_and_test sanitize
# The window's own behaviour with the software type is the arm64 stage's: here, the tests
# whose results come from the arithmetic (see the soft test preset).
stage "the arithmetic's tests with the software extended type" build_and_test soft
stage "arm64: the program and the suite, cross-built, under qemu-user" build_and_test cross-arm64
stage "s390x, big-endian: the core and its tests, cross-built, under qemu-user" build_and_test cross-s390x
stage "the Debian package" scripts/check-package.sh
# Before the Windows stage: on a machine without Qt for Windows yet, the fuzzers run while
# it builds.
stage "fuzzing" fuzz
stage "waiting for the Windows build (Qt, libpng, the program and its tests)" windows_build
stage "Windows: the program, the suite and the packages, under Wine" scripts/test-windows.sh

printf '%s\n' "${times[@]}"
echo "all passed in $((SECONDS - started)) s"
