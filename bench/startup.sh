#!/usr/bin/env bash
# Start-up time and resident memory of the program's window against a bare Qt Widgets
# window built in the same tree (and that window with one label, which loads the font
# system as any window with text must), all under the offscreen platform. Prints the min and
# median of each over RUNS runs (default 7), taken in turns, and the ratios of the medians.
# Usage: bench/startup.sh [build folder, default build]
set -euo pipefail
build="${1:-build}"
runs="${RUNS:-7}"
export QT_QPA_PLATFORM=offscreen
# Every probe starts as a new user would, its settings and left work in a folder of the run's.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_STATE_HOME="$home/state"

# Runs a probe once; prints "time_ms shown_kB built_kB", the time from launch to the
# window being on screen.
measure() {
    local out
    out=$(LAUNCHED_AT_NS=$(date +%s%N) "$@" 2>/dev/null)
    echo "$(awk '/^shown/ {printf "%.1f", $3}' <<<"$out") $(awk '/^shown/ {print $2}' <<<"$out") $(awk '/^built/ {print $2}' <<<"$out")"
}

# min and median of column $2 of the lines in $1
stats() { cut -d' ' -f"$2" <<<"$1" | sort -g | awk '{v[NR]=$1} END {printf "%s %s", v[1], v[int((NR+1)/2)]}'; }

# The three take turns, so that a change in the machine's load falls on all of them alike.
bare="" text="" program=""
for _ in $(seq "$runs"); do
    bare+="$(measure "$build/bench/bare-window")"$'\n'
    text+="$(measure "$build/bench/bare-window" text)"$'\n'
    program+="$(measure "$build/app/startup-probe")"$'\n'
done
bare=${bare%$'\n'} text=${text%$'\n'} program=${program%$'\n'}
read -r bare_time_min bare_time_med <<<"$(stats "$bare" 1)"
read -r bare_rss_min bare_rss_med <<<"$(stats "$bare" 2)"
read -r text_time_min text_time_med <<<"$(stats "$text" 1)"
read -r time_min time_med <<<"$(stats "$program" 1)"
read -r rss_min rss_med <<<"$(stats "$program" 2)"
read -r built_min built_med <<<"$(stats "$program" 3)"

printf '%-34s %10s %10s\n' "over $runs runs" min median
printf '%-34s %10s %10s\n' "bare window: time to shown (ms)" "$bare_time_min" "$bare_time_med"
printf '%-34s %10s %10s\n' "bare window + label: time (ms)" "$text_time_min" "$text_time_med"
printf '%-34s %10s %10s\n' "program: time to shown (ms)" "$time_min" "$time_med"
printf '%-34s %10s %10s\n' "bare window: resident (MB)" "$((bare_rss_min / 1024))" "$((bare_rss_med / 1024))"
printf '%-34s %10s %10s\n' "program shown: resident (MB)" "$((rss_min / 1024))" "$((rss_med / 1024))"
printf '%-34s %10s %10s\n' "program built: resident (MB)" "$((built_min / 1024))" "$((built_med / 1024))"
echo
awk -v t="$time_med" -v bt="$bare_time_med" -v tt="$text_time_med" -v r="$rss_med" -v br="$bare_rss_med" -v b="$built_med" 'BEGIN {
    printf "time to shown: %.2f x bare window, %.2f x bare window with a label (target <= 1.2)\n", t / bt, t / tt
    printf "resident shown: bare + %.1f MB (target <= 10)\n", (r - br) / 1024
    printf "resident after 1,000,000 segments: bare + %.1f MB (target <= 75)\n", (b - br) / 1024
}'
