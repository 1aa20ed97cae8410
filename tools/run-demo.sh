#!/usr/bin/env bash
# Installs what is missing, builds the demo application (and only what it needs) as a Release into
# build/release (tools/configure-release.sh) and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"

build="$top/build/release"
"$top/tools/configure-release.sh"
cmake --build "$build" --parallel "$(nproc)" --target kivo_demo_program_bundle

demo="$build/demo/KIVO.app/Contents/MacOS/KIVO"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "There is no display here. Start the demo under a virtual one with:"
    echo "    xvfb-run -a $demo"
    exit 1
fi
# Between the build's last line and the window, the terminal says what is starting.
echo "Starting the demo: $demo"
exec "$demo" "$@"
