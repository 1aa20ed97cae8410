#!/usr/bin/env bash
# Measures, under a virtual display, the demo's launch to its first window's map and to the first
# paint of that window's content, the processor time it used and the page faults it took until
# each, and its resident set once shown, beside those of a bare Qt window with a list of 24 rows
# (bench/BareListWindow.cpp), each the median of several runs, with the machine's load and the
# ratio of each pair of launches. The launch figure is the median of the pairs' first paint ratios,
# with their spread: a shared machine slows single launches by more than the difference measured.
# bench/LaunchTimer.cpp times each launch from the display's own reports of the map and of what is
# drawn. Usage:
#     tools/measure-startup.sh [build folder, default build/release] [runs, default 20]
# With KIVO_PIN_CORE set, both programs, the timer and the virtual display all run on that processor.
# The build folder needs the targets kivo_demo_program_bundle, kivo_bare_list_window and
# kivo_launch_timer (a Release build with -DKIVO_BUILD_BENCH=ON): build/release is configured as
# tools/run-demo.sh configures it (tools/configure-release.sh) and those targets built; another
# folder is measured as it stands.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${1:-}" ]; then
    "$top/tools/configure-release.sh"
    cmake --build "$top/build/release" --parallel "$(nproc)" \
        --target kivo_demo_program_bundle kivo_bare_list_window kivo_launch_timer
fi
build=$(cd "${1:-$top/build/release}" && pwd)
runs=${2:-20}
demo="$build/demo/KIVO.app/Contents/MacOS/KIVO"
bare="$build/bench/kivo_bare_list_window"
timer="$build/bench/kivo_launch_timer"
for program in "$demo" "$bare" "$timer"; do
    [ -x "$program" ] || { echo "measure-startup: $program is not built"; exit 1; }
done

source "$top/tools/virtual-display.sh"
export QT_QPA_PLATFORM=xcb
pinned=()
if [ -n "${KIVO_PIN_CORE:-}" ]; then
    taskset -pc "$KIVO_PIN_CORE" "$xvfb" >/dev/null
    pinned=(taskset -c "$KIVO_PIN_CORE")
fi

# One launch: prints what bench/LaunchTimer.cpp prints: "<ms to the map> <ms to the first paint>
# <processor ms at each> <resident kB a second later> <page faults at each>". Settings go to a private home, never the user's, and the
# runtime folder is private too, so that no other running copy of the program takes the launch over.
# Fails with status 2 when the program could not reach the display, which a busy virtual display now
# and then refuses.
launch_once() {
    local program=$1 home="$scratch/home-$RANDOM"
    mkdir -p "$home"
    mkdir -m 700 "$home/runtime"
    local pin=()
    [ -n "${KIVO_PIN_CORE:-}" ] && pin=(--core "$KIVO_PIN_CORE")
    if HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
        XDG_CACHE_HOME=$home/.cache XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$home/runtime \
        "${pinned[@]}" "$timer" "${pin[@]}" "$program" 2>"$home/errors"; then
        return 0
    fi
    grep -q "could not connect to display" "$home/errors" && return 2
    echo "measure-startup: $program showed no window:" >&2
    tail -5 "$home/errors" >&2
    return 1
}

# A launch the display refused is made again, up to three times.
measure_once() {
    local attempt status
    for attempt in 1 2 3; do
        status=0
        launch_once "$1" || status=$?
        [ "$status" -ne 2 ] && return "$status"
    done
    echo "measure-startup: the display refused $1 three times" >&2
    return 1
}

# The median of the figures in $1, separated by spaces.
median() {
    tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# Medians over the runs, alternating with the other program run by run.
fields=(map_ms paint_ms cpu_map cpu_paint rss_kb faults_map faults_paint)
declare -A figures last_paint
pair_ratios=""
for _ in $(seq "$runs"); do
    for name in demo bare; do
        program=$demo
        [ "$name" = bare ] && program=$bare
        read -r -a result <<<"$(measure_once "$program")"
        for index in "${!fields[@]}"; do
            figures[$name.${fields[$index]}]+="${result[$index]} "
        done
        last_paint[$name]=${result[1]}
    done
    pair_ratios+="$(awk "BEGIN { printf \"%.2f\", ${last_paint[demo]} / ${last_paint[bare]} }") "
done

echo "load: $(uptime | sed 's/.*load average: //')"
declare -A med
for name in demo bare; do
    for field in "${fields[@]}"; do
        med[$name.$field]=$(median "${figures[$name.$field]}")
    done
    printf '%s: map %s ms, first paint %s ms, processor time %s ms at the map and %s ms at the paint, %s and %s page faults, resident set %.1f MB (first paints: %s)\n' \
        "$name" "${med[$name.map_ms]}" "${med[$name.paint_ms]}" "${med[$name.cpu_map]}" "${med[$name.cpu_paint]}" \
        "${med[$name.faults_map]}" "${med[$name.faults_paint]}" "$(awk "BEGIN { print ${med[$name.rss_kb]} / 1024 }")" \
        "${figures[$name.paint_ms]% }"
done
awk "BEGIN { printf \"ratio demo / bare: map %.2f, first paint %.2f, processor time at the paint %.2f, resident set %.2f\n\", \
    ${med[demo.map_ms]} / ${med[bare.map_ms]}, ${med[demo.paint_ms]} / ${med[bare.paint_ms]}, \
    ${med[demo.cpu_paint]} / ${med[bare.cpu_paint]}, ${med[demo.rss_kb]} / ${med[bare.rss_kb]} }"
echo "first paint ratio of each pair of launches: ${pair_ratios% }"
tr ' ' '\n' <<<"$pair_ratios" | grep . | sort -n | awk '{ v[NR] = $1 } END {
    printf "launch figure: median of %d pairs %.2f, quartiles %.2f to %.2f, range %.2f to %.2f\n",
        NR, v[int((NR + 1) / 2)], v[int((NR + 3) / 4)], v[int((3 * NR + 3) / 4)], v[1], v[NR] }'
