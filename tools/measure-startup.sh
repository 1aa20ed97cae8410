#!/usr/bin/env bash
# Measures, under a virtual display, the demo's launch beside two yardsticks: a plain Qt window that
# shows the same content as the demo's first window (bench/DemoLookWindow.cpp, "look") and a bare Qt
# window with a list of 24 rows (bench/BareListWindow.cpp, "bare"), both at the demo window's size.
# bench/LaunchTimer.cpp times each launch from the display's own reports of the map and of what is
# drawn: to the map, to the first paint that covers the window, and to its final look (the last
# drawing before the window settles: a window that first paints inactive paints again when the
# display's activation reaches it); it fails a launch whose views did not draw. The three programs
# launch in turn, run after run, and each figure is given as min–max (median) over the runs, with
# the ratios of the demo's first paint and final look to each yardstick's launched beside it: a
# shared machine slows single launches by more than the difference measured. Usage:
#     tools/measure-startup.sh [build folder, default build/release] [runs, default 20]
# With KIVO_PIN_CORE set, the programs, the timer and the virtual display all run on that processor.
# The build folder needs the targets kivo_demo_program_bundle, kivo_demo_look_window,
# kivo_bare_list_window and kivo_launch_timer (a Release build with -DKIVO_BUILD_BENCH=ON):
# build/release is configured as tools/run-demo.sh configures it (tools/configure-release.sh) and
# those targets built; another folder is measured as it stands.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${1:-}" ]; then
    "$top/tools/configure-release.sh"
    cmake --build "$top/build/release" --parallel "$(nproc)" \
        --target kivo_demo_program_bundle kivo_demo_look_window kivo_bare_list_window kivo_launch_timer
fi
build=$(cd "${1:-$top/build/release}" && pwd)
runs=${2:-20}
timer="$build/bench/kivo_launch_timer"
names=(demo look bare)
declare -A programs=([demo]="$build/demo/KIVO.app/Contents/MacOS/KIVO"
    [look]="$build/bench/kivo_demo_look_window" [bare]="$build/bench/kivo_bare_list_window")
for program in "${programs[@]}" "$timer"; do
    [ -x "$program" ] || { echo "measure-startup: $program is not built"; exit 1; }
done
# Where each window must show a drawn picture once it settled (x,y,width,height from its top left):
# the band of the title and the toolbar, the sidebar's rows and the start page's icon; the bare
# window's list has rows to the left only.
declare -A drawn=([demo]="0,0,800,56 0,100,200,540 300,100,500,400"
    [look]="0,0,800,56 0,100,200,540 300,100,500,400" [bare]="0,0,800,56 0,100,200,540")

source "$top/tools/virtual-display.sh"
export QT_QPA_PLATFORM=xcb
pinned=()
if [ -n "${KIVO_PIN_CORE:-}" ]; then
    taskset -pc "$KIVO_PIN_CORE" "$xvfb" >/dev/null
    pinned=(taskset -c "$KIVO_PIN_CORE")
fi

# One launch of the program named $1: prints what bench/LaunchTimer.cpp prints: "<ms to the map>
# <ms to the first paint> <processor ms at each> <resident kB a second later> <page faults at each>
# <ms to the final look>". Settings go to a private home, never the user's, and the runtime folder is
# private too, so that no other running copy of the program takes the launch over. Fails with status
# 2 when the program could not reach the display, which a busy virtual display now and then refuses.
launch_once() {
    local program=${programs[$1]} home
    home=$(mktemp -d "$scratch/home-XXXXXX")
    mkdir -m 700 "$home/runtime"
    local options=() area
    [ -n "${KIVO_PIN_CORE:-}" ] && options=(--core "$KIVO_PIN_CORE")
    for area in ${drawn[$1]}; do
        options+=(--drawn "$area")
    done
    if HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
        XDG_CACHE_HOME=$home/.cache XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$home/runtime \
        "${pinned[@]}" "$timer" "${options[@]}" "$program" 2>"$home/errors"; then
        return 0
    fi
    grep -q "could not connect to display" "$home/errors" && return 2
    echo "measure-startup: $program gave no figure:" >&2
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

# "min–max (median)" of the figures in $1, separated by spaces.
spread() {
    tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{ v[NR] = $1 } END {
        printf "%s–%s (%s)", v[1], v[NR], v[int((NR + 1) / 2)] }'
}

# The programs in turn, run after run; the ratios of the demo's figures to each yardstick's of the
# same run.
fields=(map_ms paint_ms cpu_map cpu_paint rss_kb faults_map faults_paint final_ms)
declare -A figures ratios
for _ in $(seq "$runs"); do
    declare -A last=()
    for name in "${names[@]}"; do
        # A launch that gave no figure ends the measure.
        line=$(measure_once "$name")
        read -r -a result <<<"$line"
        for index in "${!fields[@]}"; do
            figures[$name.${fields[$index]}]+="${result[$index]} "
            last[${fields[$index]}.$name]=${result[$index]}
        done
    done
    for yardstick in look bare; do
        for field in paint_ms final_ms; do
            ratios[$yardstick.$field]+="$(awk "BEGIN { printf \"%.2f\", ${last[$field.demo]} / ${last[$field.$yardstick]} }") "
        done
    done
done

echo "load: $(uptime | sed 's/.*load average: //'), $runs runs"
for name in "${names[@]}"; do
    printf '%s: first paint %s ms, final look %s ms, map %s ms, processor time at the paint %s ms, %s page faults at the paint, resident set %s kB\n' \
        "$name" "$(spread "${figures[$name.paint_ms]}")" "$(spread "${figures[$name.final_ms]}")" \
        "$(spread "${figures[$name.map_ms]}")" "$(spread "${figures[$name.cpu_paint]}")" \
        "$(spread "${figures[$name.faults_paint]}")" "$(spread "${figures[$name.rss_kb]}")"
done
for yardstick in look bare; do
    printf 'demo / %s, pair by pair: first paint %s, final look %s\n' "$yardstick" \
        "$(spread "${ratios[$yardstick.paint_ms]}")" "$(spread "${ratios[$yardstick.final_ms]}")"
done
