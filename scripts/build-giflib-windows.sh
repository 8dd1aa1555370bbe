#!/usr/bin/env bash
# Builds the giflib that the Windows program writes its GIF animations with: Debian's
# giflib source with Debian's patches, its static library alone (gif_lib.h and libgif.a)
# through its own Makefile and MinGW's compiler, the same code that writes the Linux
# program's GIFs. Installs into ~/.cache/tarvelina/giflib-mingw64-HASH and links
# ~/.cache/tarvelina/giflib-mingw64 (the windows preset's name for it) there; does nothing
# more while that install is complete. Prints the install folder on its last line.
set -euo pipefail

main() {
    root="$(cd "$(dirname "$0")/.." && pwd)"
    cache="$HOME/.cache/tarvelina"
    options=(CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar)
    work="$cache/giflib-work"
    # The source fetched first names the install; it is fetched on a machine's first build
    # (or again after the cache is cleared), not on every run.
    dsc="$("$root/scripts/fetch-debian-source.sh" giflib "$work")"
    hash="$({ echo "${options[*]}"; cat "$dsc"; "${options[0]#CC=}" --version | head -1; } | sha256sum | cut -c1-12)"
    prefix="$cache/giflib-mingw64-$hash"
    link="$cache/giflib-mingw64"
    if [ ! -f "$prefix/.complete" ]; then
        rm -rf "$work/source" "$prefix"
        dpkg-source --no-check -x "$dsc" "$work/source" >/dev/null
        make -C "$work/source" -s "${options[@]}" libgif.a
        install -D -m 644 "$work/source/gif_lib.h" "$prefix/include/gif_lib.h"
        install -D -m 644 "$work/source/libgif.a" "$prefix/lib/libgif.a"
        touch "$prefix/.complete"
        rm -rf "$work/source"
    fi
    ln -sfn "$(basename "$prefix")" "$link"
    echo "$prefix"
}

main "$@"
