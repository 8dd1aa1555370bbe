#!/usr/bin/env bash
# Runs the benchmarks of the x87 build and of the software-extended build, interleaved:
# REPS rounds (default 5), each one run of every case of the x87 build followed by one
# run of the 1,000,000-segment builds of the software one. Prints, for every case, the
# min and median time and the ratios that matter, all measured in that one run: every
# x87 build against the arithmetic floor, the far curve against its straight twin, the
# first build against a warm one, and the software type against the x87.
# Usage: bench/ratios.sh [x87 build folder, default build] [software build folder, default build-soft]
set -euo pipefail
hard="${1:-build}"
soft="${2:-build-soft}"
reps="${REPS:-5}"
for ((round = 1; round <= reps; round++)); do
    "$hard/bench/tarvelina-bench" --benchmark_color=false 2>/dev/null | sed 's/^/x87 /'
    "$soft/bench/tarvelina-bench" --benchmark_color=false --benchmark_filter='^build/s10x6(/both)?$' 2>/dev/null |
        sed 's/^/soft /'
done | awk '
    # console lines: PATH NAME TIME UNIT CPU UNIT ITERATIONS [COUNTERS]
    $2 ~ /^(floor|build|phase|live|view)\// {
        name = ($1 == "soft" ? "soft:" : "") $2; sub(/\/iterations:[0-9]+/, "", name); sub(/\/real_time/, "", name)
        ms = $3 * ($4 == "ns" ? 1e-6 : $4 == "us" ? 1e-3 : $4 == "s" ? 1e3 : 1)  # real time
        times[name] = times[name] " " ms
        if (!(name in seen)) { seen[name] = 1; order[++n] = name }
    }
    function stats(name,   values, count, i, j, t) {
        count = split(times[name], values, " ")
        for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (values[j] < values[i]) { t = values[i]; values[i] = values[j]; values[j] = t }
        minimum[name] = values[1]; median[name] = values[int((count + 1) / 2)]
    }
    END {
        printf "%-22s %10s %10s %12s\n", "case", "min ms", "median ms", "median/floor"
        for (i = 1; i <= n; i++) stats(order[i])
        for (i = 1; i <= n; i++) printf "%-22s %10.2f %10.2f %12.2f\n", order[i], minimum[order[i]], median[order[i]], median[order[i]] / median["floor/fdiv"]
        printf "\nbuild/s10x6 / floor/fdiv:          %.2f (target <= 2.0)\n", median["build/s10x6"] / median["floor/fdiv"]
        printf "build/far2x19 / build/s2x19:       %.2f (target <= 1.3)\n", median["build/far2x19"] / median["build/s2x19"]
        printf "build/s10x6/cold / build/s10x6:    %.2f (target <= 2.5)\n", median["build/s10x6/cold"] / median["build/s10x6"]
        printf "live/s10x6 / build/s10x6:          %.2f (target <= 1.5)\n", median["live/s10x6"] / median["build/s10x6"]
        printf "view/s10x6/zoom64 / build/s10x6:   %.2f (target <= 1.0)\n", median["view/s10x6/zoom64"] / median["build/s10x6"]
        printf "x87 both cores / one thread:       %.2f\n", median["build/s10x6/both"] / median["build/s10x6"]
        printf "software / hardware, one thread: %.2f\n", median["soft:build/s10x6"] / median["build/s10x6"]
        printf "software / hardware, both cores: %.2f\n", median["soft:build/s10x6/both"] / median["build/s10x6"]
    }'
