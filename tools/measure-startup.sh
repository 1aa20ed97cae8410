#!/usr/bin/env bash
# Measures, under a virtual display, the demo's launch to its first visible window and its resident
# set once shown, beside those of a bare Qt window with a list of 24 rows (bench/BareListWindow.cpp),
# each the median of several runs, with the machine's load. Usage:
#     tools/measure-startup.sh [build folder, default build/release] [runs, default 5]
# With KIVO_PIN_CORE set, both programs run pinned to that processor (taskset).
# The build folder needs the targets kivo_demo_program_bundle and kivo_bare_list_window.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build/release}" && pwd)
runs=${2:-5}
demo="$build/demo/KIVO.app/Contents/MacOS/KIVO"
bare="$build/bench/kivo_bare_list_window"
for program in "$demo" "$bare"; do
    [ -x "$program" ] || { echo "measure-startup: $program is not built"; exit 1; }
done

source "$top/tools/virtual-display.sh"
export QT_QPA_PLATFORM=xcb

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# One launch: prints the milliseconds until the program's first window is viewable and its resident
# set in kB a second later. Settings go to a private home, never the user's, and the runtime folder
# is private too, so that no other running copy of the program takes the launch over. Fails with
# status 2 when the program could not reach the display, which a busy virtual display now and then
# refuses.
launch_once() {
    local program=$1 home="$scratch/home-$RANDOM"
    mkdir -p "$home"
    mkdir -m 700 "$home/runtime"
    local start pid shown rss
    local pin=()
    [ -n "${KIVO_PIN_CORE:-}" ] && pin=(taskset -c "$KIVO_PIN_CORE")
    start=$(now_ms)
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
        XDG_CACHE_HOME=$home/.cache XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$home/runtime \
        "${pin[@]}" "$program" >/dev/null 2>"$home/errors" &
    pid=$!
    shown=""
    while [ -z "$shown" ]; do
        if ! kill -0 "$pid" 2>/dev/null; then
            grep -q "could not connect to display" "$home/errors" && return 2
            echo "measure-startup: $program ended before showing a window:" >&2
            tail -5 "$home/errors" >&2
            return 1
        fi
        if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
            shown=$(($(now_ms) - start))
        elif [ $(($(now_ms) - start)) -gt 60000 ]; then
            echo "measure-startup: $program showed no window within a minute" >&2
            kill "$pid"
            return 1
        fi
    done
    sleep 1
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$shown $rss"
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

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Prints "<ms> <kB>", the medians over the runs, alternating with the other program run by run.
declare -A shown_ms rss_kb
for _ in $(seq "$runs"); do
    for name in demo bare; do
        program=$demo
        [ "$name" = bare ] && program=$bare
        result=$(measure_once "$program")
        read -r ms kb <<<"$result"
        shown_ms[$name]+="$ms "
        rss_kb[$name]+="$kb "
    done
done

echo "load: $(uptime | sed 's/.*load average: //')"
for name in demo bare; do
    ms=$(tr ' ' '\n' <<<"${shown_ms[$name]}" | grep . | median)
    kb=$(tr ' ' '\n' <<<"${rss_kb[$name]}" | grep . | median)
    printf '%s: launch to first visible window %d ms, resident set %.1f MB (runs: %s)\n' \
        "$name" "$ms" "$(awk "BEGIN { print $kb / 1024 }")" "${shown_ms[$name]% }"
    eval "${name}_ms=$ms ${name}_kb=$kb"
done
awk "BEGIN { printf \"ratio demo / bare: launch %.2f, resident set %.2f\\n\", $demo_ms / $bare_ms, $demo_kb / $bare_kb }"
