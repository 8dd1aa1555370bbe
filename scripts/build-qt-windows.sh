#!/usr/bin/env bash
# Builds the Qt for Windows that the windows preset links against: Debian's qt6-base
# source, cross-built with MinGW-w64 and Debian's own Qt host tools, as small as the
# program allows (Core, Gui, Widgets, PrintSupport and Test, shared). It installs into
# ~/.cache/tarvelina/qt-6.4.2-mingw64-HASH, HASH naming the configure options, the patch
# and the toolchain, and links ~/.cache/tarvelina/qt-6.4.2-mingw64 (the preset's name for
# it) there. It does nothing more when that install is complete, and an interrupted build
# goes on where it stopped. Prints the install folder on its last line.
#   QT_BUILD_JOBS  parallel compile jobs (default: the number of processors)
set -euo pipefail

# All in one function, read whole before it runs: editing the script while it builds is safe.
main() {
    root="$(cd "$(dirname "$0")/.." && pwd)"
    version=6.4.2
    patch="$root/packaging/windows/qt-direct2d-off.patch"
    toolchain="$root/cmake/x86_64-w64-mingw32.cmake"
    cache="$HOME/.cache/tarvelina"

    # Everything the program does not use is off. FreeType stays: Qt's offscreen platform,
    # on which the tests run, draws its text through it on Windows too (the windows platform
    # uses Windows' own font engine). HarfBuzz goes: Russian and English need no shaping
    # beyond Qt's own. FreeType, zlib, PNG, PCRE2 and the other small libraries are Qt's own
    # copies, so nothing but MinGW's runtime comes from outside.
    options=(
        -DCMAKE_BUILD_TYPE=Release
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
        -DBUILD_SHARED_LIBS=ON
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
        -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON
        -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
        -DFEATURE_printsupport=ON -DFEATURE_concurrent=OFF
        -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF
        -DFEATURE_icu=OFF -DFEATURE_fontconfig=OFF
        -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_zstd=OFF
        -DFEATURE_direct2d=OFF -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF
        -DINPUT_harfbuzz=no -DFEATURE_harfbuzz=OFF -DINPUT_libmd4c=no
        -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
        -DFEATURE_system_freetype=OFF -DFEATURE_system_zlib=OFF
        -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
        -DFEATURE_system_libb2=OFF
    )
    # The toolchain's lines that reach Qt's build (the rest concerns finding Qt itself).
    hash="$({ echo "$version ${options[*]}"; cat "$patch"; grep -E '^set\(' "$toolchain"; } | sha256sum | cut -c1-12)"
    # One build at a time on a machine: another test run or build started meanwhile waits
    # here, then finds the install done (or goes on with what is left of it).
    mkdir -p "$cache"
    exec 9>"$cache/build-qt-windows.lock"
    flock 9
    prefix="$cache/qt-$version-mingw64-$hash"
    link="$cache/qt-$version-mingw64"
    if [ -f "$prefix/.complete" ]; then
        ln -sfn "$(basename "$prefix")" "$link"
        echo "$prefix"
        exit 0
    fi

    work="$cache/qt-$version-work"
    source="$work/qtbase-$hash"
    build="$work/build-$hash"
    if [ ! -f "$build/build.ninja" ]; then
        "$root/scripts/fetch-debian-source.sh" qt6-base "$work" >/dev/null
        # Every Debian revision of 6.4.2 shares this upstream tarball.
        orig=("$work"/src/qt6-base_"$version"*.orig.tar.xz)
        [ -f "${orig[0]}" ] || { echo "Debian's qt6-base is not Qt $version" >&2; exit 1; }

        # The upstream tree as Debian ships it (its own patches are for Linux), with our fix.
        rm -rf "$source" "$build"
        mkdir -p "$source"
        tar -xf "${orig[0]}" -C "$source" --strip-components=1
        patch -d "$source" -p1 --quiet < "$patch"
        cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}"
    fi
    cmake --build "$build" -j "${QT_BUILD_JOBS:-$(nproc)}"
    rm -rf "$prefix"
    cmake --install "$build" --prefix "$prefix"
    # Qt's own texts in every language Debian translates them to: the catalogues are the same
    # files on every system (qt_LANG names the qtbase_LANG and qtmultimedia_LANG it loads).
    mkdir -p "$prefix/translations"
    for catalogue in /usr/share/qt6/translations/qt_??.qm /usr/share/qt6/translations/qt_??_??.qm \
        /usr/share/qt6/translations/qtbase_*.qm /usr/share/qt6/translations/qtmultimedia_*.qm; do
        if [ -f "$catalogue" ]; then cp "$catalogue" "$prefix/translations/"; fi
    done
    touch "$prefix/.complete"
    ln -sfn "$(basename "$prefix")" "$link"
    rm -rf "$source" "$build"
    echo "$prefix"
}

main "$@"
