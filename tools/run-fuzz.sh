#!/usr/bin/env bash
# Builds the fuzz programs with clang (libFuzzer, ASan, UBSan) into build/fuzz and fuzzes one target
# for a while, starting from its seed corpus:
#     tools/run-fuzz.sh <target> [seconds, default 600] [more libFuzzer options]
# Targets: property-list user-defaults strings-table color-archive info-plist json command-line
# image-source image-thumbnail closest-size. Inputs that reach new code collect in
# build/fuzz/corpus/<target>; a finding is written to build/fuzz/findings/<target>/ and ends the run
# with a failure.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?"usage: $0 <target> [seconds] [libFuzzer options...]"}
seconds=${2:-600}
shift $(($# < 2 ? $# : 2))
"$top/tools/install-deps.sh" fuzz

build="$top/build/fuzz"
program="kivo_fuzz_${target//-/_}"
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DKIVO_FUZZ=ON -DKIVO_BUILD_BENCH=OFF
cmake --build "$build" --target "$program"

mkdir -p "$build/corpus/$target" "$build/findings/$target"
export QT_QPA_PLATFORM=offscreen
# The leak checker's tracer crashes on the bogus dynamic-TLS ranges it records for some loaded image
# plugins; without tracking those blocks it scans the threads as usual.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec "$build/fuzz/$program" -max_total_time="$seconds" -artifact_prefix="$build/findings/$target/" "$@" \
    "$build/corpus/$target" "$top/fuzz/corpus/$target"
