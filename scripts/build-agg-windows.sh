#!/usr/bin/env bash
# Unpacks the AGG headers that the Windows program draws wide and smoothed lines with:
# Debian's agg source with Debian's patches, the same code as Debian's libagg-dev. Only
# its scan-line rasterizer is used, which is header-only, so nothing is compiled: its
# headers are installed into ~/.cache/tarvelina/agg-mingw64-HASH/include/agg2, and
# ~/.cache/tarvelina/agg-mingw64 (the windows preset's name for it) is linked there; does
# nothing more while that install is complete. Prints the install folder on its last line.
set -euo pipefail

main() {
    root="$(cd "$(dirname "$0")/.." && pwd)"
    cache="$HOME/.cache/tarvelina"
    work="$cache/agg-work"
    # The source fetched first names the install; it is fetched on a machine's first build
    # (or again after the cache is cleared), not on every run.
    dsc="$("$root/scripts/fetch-debian-source.sh" agg "$work")"
    hash="$({ echo "headers"; cat "$dsc"; } | sha256sum | cut -c1-12)"
    prefix="$cache/agg-mingw64-$hash"
    link="$cache/agg-mingw64"
    if [ ! -f "$prefix/.complete" ]; then
        rm -rf "$work/source" "$prefix"
        dpkg-source --no-check -x "$dsc" "$work/source" >/dev/null
        mkdir -p "$prefix/include/agg2"
        cp "$work/source/include/"*.h "$prefix/include/agg2/"
        cp "$work/source/copying" "$prefix/" 2>/dev/null || true
        touch "$prefix/.complete"
        rm -rf "$work/source"
    fi
    ln -sfn "$(basename "$prefix")" "$link"
    echo "$prefix"
}

main "$@"
