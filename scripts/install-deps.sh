#!/usr/bin/env bash
# Installs, on Debian 12, the packages that are needed and not there yet: "run" for
# building and running the program, "test" (the default) for the test suite as well.
# Safe to run again: it installs nothing when nothing is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++                # the build
    qt6-base-dev                         # Qt 6 Widgets, and Qt Test for the window tests
    fonts-liberation2                    # a narrow sans for the panel's texts
)
if [ "${1:-test}" = test ]; then
    packages+=(
        libgtest-dev libbenchmark-dev    # tests and benchmarks
        clang libclang-rt-14-dev         # libFuzzer
        clang-format clang-tidy git      # the format and lint checks
        xvfb xauth                       # a virtual X server for the window tests
    )
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
