#!/usr/bin/env bash
# Configures build/sanitize, the build CI tests in (tools/run-tests.sh): AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer. Its `all` leaves the benchmark programs out (each
# builds by name); CI checks their sources with the target kivo_bench_sources.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIVO_SANITIZE=ON
