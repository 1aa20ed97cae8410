#!/usr/bin/env bash
# run-on-x-desktop.sh program [arguments...]
# Runs a test program on an X display of its own (Xvfb) with a window manager (openbox), Qt's X
# platform in place of the offscreen one, for tests of what only a real X server shows: the pointer
# moved through XTest, screen coordinates that are real. The display comes from
# tools/virtual-display.sh, which fails saying why when it does not start. Skipped (exit 77) when a
# tool is missing.
set -euo pipefail
for tool in Xvfb openbox xdotool xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "run-on-x-desktop: $tool is not installed" >&2
        exit 77
    fi
done
KIVO_SCREEN=1024x768x24
source "$(dirname "$0")/../../tools/virtual-display.sh"
start_window_manager
export QT_QPA_PLATFORM=xcb
# The leaks of Qt's X plugin at exit are not the tests' to find.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$@"
