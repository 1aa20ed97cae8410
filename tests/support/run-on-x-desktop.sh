#!/usr/bin/env bash
# run-on-x-desktop.sh program [arguments...]
# Runs a test program on an X display of its own (Xvfb) with a window manager (openbox), Qt's X
# platform in place of the offscreen one, for tests of what only a real X server shows: the pointer
# moved through XTest, screen coordinates that are real. Skipped (exit 77) when a tool is missing.
set -euo pipefail
for tool in Xvfb openbox xdotool xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "run-on-x-desktop: $tool is not installed" >&2
        exit 77
    fi
done
scratch=$(mktemp -d)
cleanup() {
    [ -n "${manager:-}" ] && kill "$manager" 2>/dev/null || true
    [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
server=$!
for _ in $(seq 600); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")" QT_QPA_PLATFORM=xcb
# The leaks of Qt's X plugin at exit are not the tests' to find.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset WAYLAND_DISPLAY
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
for _ in $(seq 600); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
"$@"
