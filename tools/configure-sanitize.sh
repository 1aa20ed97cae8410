#!/usr/bin/env bash
# Configures build/sanitize, the build CI fuzzes and tests in (tools/run-fuzz.sh, tools/run-tests.sh):
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, the libraries counting edges for the
# fuzzer. Its `all` leaves the benchmark programs out (each builds by name); CI checks their sources
# with the target kivo_bench_sources.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIVO_SANITIZE=ON
