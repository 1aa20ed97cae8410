#!/usr/bin/env bash
# Configures build/release, the one Release build that tools/run-demo.sh starts the demo from and
# tools/measure-startup.sh and tools/startup-functions.sh measure: every script configures it with
# these same options and builds only the targets it needs, so none flips another's cache.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIVO_BUILD_TESTS=ON \
    -DKIVO_BUILD_BENCH=ON
