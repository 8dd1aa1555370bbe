#!/usr/bin/env bash
# Runs tarvelina-bench REPS times (default 5) in one process and prints, for every case,
# the min and median time and the ratios that matter, all measured in that one run:
# every build against the arithmetic floor, the far curve against its straight twin and
# the first build against a warm one.
# Usage: bench/ratios.sh [build folder, default build]
set -euo pipefail
build="${1:-build}"
reps="${REPS:-5}"
"$build/bench/tarvelina-bench" --benchmark_repetitions="$reps" --benchmark_color=false 2>/dev/null |
    awk '
    # console lines: NAME TIME UNIT CPU UNIT ITERATIONS [COUNTERS]; aggregates end in _mean and so on
    $1 ~ /^(floor|build|phase)\// && $1 !~ /_(mean|median|stddev|cv)$/ {
        name = $1; sub(/\/iterations:[0-9]+/, "", name); sub(/\/repeats:[0-9]+/, "", name)
        ms = $2 * ($3 == "ns" ? 1e-6 : $3 == "us" ? 1e-3 : $3 == "s" ? 1e3 : 1)  # real time
        times[name] = times[name] " " ms
        if (!(name in seen)) { seen[name] = 1; order[++n] = name }
    }
    function stats(name,   values, count, i, j, t) {
        count = split(times[name], values, " ")
        for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (values[j] < values[i]) { t = values[i]; values[i] = values[j]; values[j] = t }
        minimum[name] = values[1]; median[name] = values[int((count + 1) / 2)]
    }
    END {
        printf "%-20s %10s %10s %12s\n", "case", "min ms", "median ms", "median/floor"
        for (i = 1; i <= n; i++) stats(order[i])
        for (i = 1; i <= n; i++) printf "%-20s %10.2f %10.2f %12.2f\n", order[i], minimum[order[i]], median[order[i]], median[order[i]] / median["floor/fdiv"]
        printf "\nbuild/s10x6 / floor/fdiv:          %.2f (target <= 2.0)\n", median["build/s10x6"] / median["floor/fdiv"]
        printf "build/far2x19 / build/s2x19:       %.2f (target <= 1.3)\n", median["build/far2x19"] / median["build/s2x19"]
        printf "build/s10x6/cold / build/s10x6:    %.2f (target <= 2.5)\n", median["build/s10x6/cold"] / median["build/s10x6"]
    }'
