#!/usr/bin/env bash
# Installs, on Debian 12, the packages that are needed and not there yet:
#   run            building and running the program
#   package        making its Debian package as well, and checking it
#   package-arm64  cross-building it and its package for arm64
#   windows        cross-building it for Windows (and its Qt), its tests and packages,
#                  run under Wine
#   suite          the release build's test suite alone (scripts/quick-test.sh)
#   test           (the default) all of the above, and the test suite's tools: the
#                  sanitizers and fuzzers, the format and lint checks, a virtual X server,
#                  the accessibility bus, and the cross-builds for arm64 and s390x that run
#                  under qemu-user
# Safe to run again: it installs nothing when nothing is missing.
set -euo pipefail
mode="${1:-test}"

packages=(
    cmake ninja-build g++                # the build
    ccache                               # compiles kept for the next build (scripts/build.sh)
    nlohmann-json3-dev                   # the design file's JSON (header-only: cross-builds use it too)
    qt6-base-dev                         # Qt 6 Widgets, and Qt Test for the window tests
    libpng-dev                           # PNG pictures
    libgif-dev                           # GIF animations
    libagg-dev                           # wide and smoothed lines on bitmaps (header-only: cross-builds use it too)
    fonts-liberation2                    # a narrow sans for the panel's texts
    qt6-translations-l10n                # Qt's dialogs in the desktop's language
    qt6-l10n-tools                       # the program's own translations (lrelease)
    libxcb1-dev                          # the window's size as the X server has it
    libacl1-dev libattr1-dev             # saving keeps a file's ACL and extended attributes
)
checks=(lintian appstream desktop-file-utils groff-base man-db)  # the package's checks
arm64=(
    g++-aarch64-linux-gnu qemu-user-static   # the cross compiler, and qemu to run what it builds
    qt6-base-dev:arm64 libgtest-dev:arm64    # Qt and GoogleTest for arm64, beside the build machine's
    libacl1-dev:arm64 libattr1-dev:arm64     # libacl and libattr for arm64
    libpng-dev:arm64                         # PNG pictures, for arm64
    libgif-dev:arm64                         # GIF animations, for arm64
)
windows=(
    g++-mingw-w64-x86-64-posix           # the cross compiler, with std::thread
    xz-utils patch debian-archive-keyring  # Qt's source from Debian, unpacked and patched
    dpkg-dev libz-mingw-w64-dev          # libpng's source from Debian, over MinGW's zlib
    libgtest-dev                         # GoogleTest's source, built for Windows
    wine64 xvfb xauth                    # the tests and the installed program, under Wine
    nsis                                 # the installer
)
# What the release build's suite needs beyond the program's own build.
suite=(
    libgtest-dev libbenchmark-dev        # tests and benchmarks
    xvfb xauth x11-utils                 # a virtual X server for the window tests, xprop
    librsvg2-bin                         # rsvg-convert: the scalable icon, and the SVG pictures checked
    libxml2-utils                        # xmllint: the SVG pictures are well-formed XML
    poppler-utils                        # pdfinfo, pdftoppm: the PDF pictures and the printed page read and drawn
    qpdf                                 # qpdf --check: the PDF pictures' structure
    python3-pil                          # Pillow: the animations' frames read back
    e2fsprogs                            # mkfs.ext4: the saving tests' append-only folder
    locales                              # the Russian locale, for the tests of the desktop's language
    dbus at-spi2-core python3-pyatspi    # the accessibility test: a session bus, the AT-SPI registry
)
case "$mode" in
run) ;;
suite) packages+=("${suite[@]}") ;;
windows) packages+=("${windows[@]}") ;;
package) packages+=(dpkg-dev "${checks[@]}") ;;
package-arm64) packages+=(dpkg-dev "${arm64[@]}") ;;
test)
    packages+=(
        dpkg-dev "${checks[@]}"
        "${suite[@]}"
        clang libclang-rt-14-dev         # libFuzzer
        clang-format clang-tidy git      # the format and lint checks
        python3                          # clang-tidy's runner (scripts/tidy.py)
        "${arm64[@]}"
        g++-s390x-linux-gnu libgtest-dev:s390x  # the core on a big-endian processor
        "${windows[@]}"
    )
    ;;
*)
    echo "usage: $0 [run|package|package-arm64|windows|suite|test]" >&2
    exit 2
    ;;
esac

# The tests of the desktop's language run under ru_RU.UTF-8: the system's own messages
# (a failed save's reason) come in Russian only where that locale is generated.
russian_locale() {
    [ "$mode" = test ] || [ "$mode" = suite ] || return 0
    locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' && return 0
    $sudo sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -qx 'ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen
}

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    russian_locale
    exit 0
fi
# Packages of other architectures come from Debian's multiarch archive.
for package in "${missing[@]}"; do
    case "$package" in
    *:*)
        arch="${package##*:}"
        dpkg --print-foreign-architectures | grep -qx "$arch" || $sudo dpkg --add-architecture "$arch"
        ;;
    esac
done
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
russian_locale
