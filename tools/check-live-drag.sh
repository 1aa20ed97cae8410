#!/usr/bin/env bash
# Drags a file from a second program (kivo-drag-file, as a file manager would) over the demo's start
# page on a virtual X display, the pointer moved through XTest (xdotool), and takes pictures of the
# screen: resting.png before, previewing.png while the file hovers over the page, left.png after the
# pointer went back. Builds the demo and the drag source in the Release build that tools/run-demo.sh
# sets up; needs xvfb-run, xdotool and ImageMagick's import.
# Usage: tools/check-live-drag.sh [OUT-FOLDER [FILE]]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-/tmp/kivo-live-drag}" && cd "${1:-/tmp/kivo-live-drag}" && pwd)
file=${2:-}
if [ -z "${KIVO_LIVE_DRAG_INSIDE:-}" ]; then
    cmake --build "$top/build/release" --target kivo_demo_program_bundle kivo-drag-file
    export KIVO_LIVE_DRAG_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$out" "$file"
fi

demo="$top/build/release/demo/KIVO.app/Contents/MacOS/KIVO"
source="$top/build/release/tools/drag-file/kivo-drag-file"
export HOME="$out/home"
rm -rf "$HOME" && mkdir -p "$HOME"
if [ -z "$file" ]; then
    file="$out/notes.txt"
    echo "some words" > "$file"
fi

"$demo" > "$out/demo.log" 2>&1 &
demo_pid=$!
"$source" --at 1100,650 "$file" > "$out/source.log" 2>&1 &
source_pid=$!
trap 'kill $demo_pid $source_pid 2>/dev/null || true' EXIT

window=""
for _ in $(seq 1 200); do
    window=$(xdotool search --onlyvisible --name "KIVO" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && grep -q '^ready' "$out/source.log" && break
    sleep 0.25
done
[ -n "$window" ] || { echo "the demo's window never showed"; exit 1; }
sleep 2
eval "$(xdotool getwindowgeometry --shell "$window")"
read -r _ sx sy < <(grep '^ready' "$out/source.log")
import -window root "$out/resting.png"

# Press on the source, then move in steps to the start page (the right part of the window).
tx=$((X + WIDTH * 2 / 3)); ty=$((Y + HEIGHT / 2))
xdotool mousemove "$sx" "$sy" && sleep 0.3 && xdotool mousedown 1 && sleep 0.2
for i in $(seq 1 10); do
    xdotool mousemove $((sx + (tx - sx) * i / 10)) $((sy + (ty - sy) * i / 10))
    sleep 0.05
done
sleep 1.5
import -window root "$out/previewing.png"
for i in $(seq 1 10); do
    xdotool mousemove $((tx + (sx - tx) * i / 10)) $((ty + (sy - ty) * i / 10))
    sleep 0.05
done
sleep 1
import -window root "$out/left.png"
xdotool mouseup 1
sleep 0.5
echo "pictures in $out"
