#!/usr/bin/env bash
# Counts, under a virtual display, the instructions the demo and its yardstick (bench/DemoLookWindow.cpp)
# run from their start to their first backing-store flush (the first paint reaching the display), with
# valgrind's callgrind, and leaves each profile for callgrind_annotate. Counts are steady from run to
# run where timings on a shared machine are not. Usage:
#     tools/launch-instructions.sh [build folder, default build/release] [folder for the profiles]
# The build folder needs kivo_demo_program_bundle and kivo_demo_look_window (tools/measure-startup.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build/release}" && pwd)
declare -A programs=([demo]="$build/demo/KIVO.app/Contents/MacOS/KIVO" [look]="$build/bench/kivo_demo_look_window")
for program in "${programs[@]}"; do
    [ -x "$program" ] || { echo "launch-instructions: $program is not built"; exit 1; }
done
profiles=$(mkdir -p "${2:-$build/launch-instructions}" && cd "${2:-$build/launch-instructions}" && pwd)

source "$top/tools/virtual-display.sh"
export QT_QPA_PLATFORM=xcb
start_window_manager

# One program under callgrind, in a private home as tools/measure-startup.sh launches it, until its
# first flush has been dumped (the profile "<name>.<pid>.1"); prints its instruction count.
count_once() {
    local name=$1 home pid first
    home=$(mktemp -d "$scratch/home-XXXXXX")
    mkdir -m 700 "$home/runtime"
    rm -f "$profiles/$name".*
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
        XDG_CACHE_HOME=$home/.cache XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$home/runtime \
        valgrind --tool=callgrind --dump-before='QBackingStore::flush*' \
        --callgrind-out-file="$profiles/$name.%p" "${programs[$name]}" >/dev/null 2>"$profiles/$name.log" &
    pid=$!
    first="$profiles/$name.$pid.1"
    # Under callgrind a launch takes some 50 times as long: a minute at most.
    for _ in $(seq 600); do
        # The dump is whole once its last line, the totals, is written.
        grep -qs '^totals:' "$first" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    grep -qs '^totals:' "$first" || { echo "launch-instructions: $name never flushed:" >&2; tail -5 "$profiles/$name.log" >&2; exit 1; }
    awk '/^summary:/ { print $2 }' "$first"
}

demo=$(count_once demo)
look=$(count_once look)
awk -v demo="$demo" -v look="$look" -v profiles="$profiles" 'BEGIN {
    printf "instructions to the first paint: demo %.1f M, look %.1f M, %.2fx; profiles in %s\n",
        demo / 1e6, look / 1e6, demo / look, profiles }'
