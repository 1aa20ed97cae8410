#!/usr/bin/env bash
# Installs what is missing, builds a Release into build/release and starts the demo application.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-deps.sh"

build="$top/build/release"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIVO_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"

demo="$build/demo/KIVO.app/Contents/MacOS/KIVO"
if [ ! -x "$demo" ]; then
    echo "Everything is built, but there is no demo application to start yet."
    exit 0
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "There is no display here. Start the demo under a virtual one with:"
    echo "    xvfb-run -a $demo"
    exit 1
fi
exec "$demo" "$@"
