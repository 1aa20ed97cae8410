#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer into build/sanitize and runs every test through CTest. The tests' screenshots (every
# page and tool window as <name>_<appearance>.png) land in build/sanitize/screenshots, or in the folder
# KIVO_DEMO_PICTURES names.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"

build="$top/build/sanitize"
"$top/tools/configure-sanitize.sh"
cmake --build "$build" --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
# The leak checker's tracer crashes on the bogus dynamic-TLS ranges it records for some loaded image
# plugins; without tracking those blocks it scans the threads as usual.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export LSAN_OPTIONS="suppressions=$top/tools/lsan-suppressions.txt"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
# Two processes more than cores: GUI tests wait for animations and timers, and a waiting test leaves
# its core to the next (the kit's tests on two busy cores: 255 s with two jobs, 214 s with four).
ctest --test-dir "$build" --output-on-failure --parallel "$(($(nproc) + 2))" "$@" || status=$?
# The screenshots the tests write for a reviewer: every page and tool window in both appearances.
echo "Screenshots: $build/screenshots"
exit "$status"
