#!/usr/bin/env bash
# Builds the libpng that the Windows program writes its PNG pictures with: Debian's
# libpng1.6 source with Debian's patches, a static library over MinGW's static zlib
# (Debian's libz-mingw-w64-dev), the same code and zlib that write the Linux program's
# pictures. Installs into ~/.cache/tarvelina/libpng-mingw64-HASH and links
# ~/.cache/tarvelina/libpng-mingw64 (the windows preset's name for it) there; does nothing
# more while that install is complete. Prints the install folder on its last line.
set -euo pipefail

main() {
    root="$(cd "$(dirname "$0")/.." && pwd)"
    toolchain="$root/cmake/x86_64-w64-mingw32.cmake"
    cache="$HOME/.cache/tarvelina"
    options=(
        -DCMAKE_BUILD_TYPE=Release -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
        -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include
    )
    work="$cache/libpng-work"
    # The source fetched first names the install; it is fetched on a machine's first build
    # (or again after the cache is cleared), not on every run.
    dsc="$("$root/scripts/fetch-debian-source.sh" libpng1.6 "$work")"
    hash="$({ echo "${options[*]}"; cat "$dsc"; grep -E '^set\(' "$toolchain"; } | sha256sum | cut -c1-12)"
    prefix="$cache/libpng-mingw64-$hash"
    link="$cache/libpng-mingw64"
    if [ ! -f "$prefix/.complete" ]; then
        rm -rf "$work/source" "$work/build" "$prefix"
        dpkg-source --no-check -x "$dsc" "$work/source" >/dev/null
        cmake -S "$work/source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >/dev/null
        cmake --build "$work/build"
        cmake --install "$work/build" >/dev/null
        touch "$prefix/.complete"
        rm -rf "$work/source" "$work/build"
    fi
    ln -sfn "$(basename "$prefix")" "$link"
    echo "$prefix"
}

main "$@"
