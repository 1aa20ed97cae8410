#!/usr/bin/env bash
# Measures, under a virtual display, the demo's launch to its first visible window, the processor
# time it used and the page faults it took until then, and its resident set once shown, beside those
# of a bare Qt window with a list of 24 rows (bench/BareListWindow.cpp), each the median of several
# runs, with the machine's load. bench/LaunchTimer.cpp times each launch from the display's own
# report of the map. Usage:
#     tools/measure-startup.sh [build folder, default build/release] [runs, default 5]
# With KIVO_PIN_CORE set, both programs run pinned to that processor.
# The build folder needs the targets kivo_demo_program_bundle, kivo_bare_list_window and
# kivo_launch_timer (a Release build with -DKIVO_BUILD_BENCH=ON).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build/release}" && pwd)
runs=${2:-5}
demo="$build/demo/KIVO.app/Contents/MacOS/KIVO"
bare="$build/bench/kivo_bare_list_window"
timer="$build/bench/kivo_launch_timer"
for program in "$demo" "$bare" "$timer"; do
    [ -x "$program" ] || { echo "measure-startup: $program is not built"; exit 1; }
done

source "$top/tools/virtual-display.sh"
export QT_QPA_PLATFORM=xcb

# One launch: prints "<ms until the first window is viewable> <processor ms by then> <resident kB a
# second later> <page faults by the map>". Settings go to a private home, never the user's, and the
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
        "$timer" "${pin[@]}" "$program" 2>"$home/errors"; then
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
declare -A shown_ms cpu_ms rss_kb faults
for _ in $(seq "$runs"); do
    for name in demo bare; do
        program=$demo
        [ "$name" = bare ] && program=$bare
        result=$(measure_once "$program")
        read -r ms cpu kb faulted <<<"$result"
        shown_ms[$name]+="$ms "
        cpu_ms[$name]+="$cpu "
        rss_kb[$name]+="$kb "
        faults[$name]+="$faulted "
    done
done

echo "load: $(uptime | sed 's/.*load average: //')"
for name in demo bare; do
    ms=$(median "${shown_ms[$name]}")
    cpu=$(median "${cpu_ms[$name]}")
    kb=$(median "${rss_kb[$name]}")
    faulted=$(median "${faults[$name]}")
    printf '%s: launch to first visible window %s ms, processor time %s ms, %s page faults, resident set %.1f MB (runs: %s)\n' \
        "$name" "$ms" "$cpu" "$faulted" "$(awk "BEGIN { print $kb / 1024 }")" "${shown_ms[$name]% }"
    eval "${name}_ms=$ms ${name}_cpu=$cpu ${name}_kb=$kb"
done
awk "BEGIN { printf \"ratio demo / bare: launch %.2f, processor time %.2f, resident set %.2f\\n\", \
    $demo_ms / $bare_ms, $demo_cpu / $bare_cpu, $demo_kb / $bare_kb }"
