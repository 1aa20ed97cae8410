#!/usr/bin/env bash
# Builds the fuzz programs with clang (libFuzzer, ASan, UBSan) into build/fuzz and fuzzes one target
# for a while, starting from its seed corpus:
#     tools/run-fuzz.sh <target> [seconds, default 600] [more libFuzzer options]
# or every target in turn, as CI does, ending with a line per target and the status 3 when a target
# found a fault:
#     tools/run-fuzz.sh all [seconds per target] [more libFuzzer options]
# Targets: property-list user-defaults strings-table color-archive info-plist json command-line
# image-source image-thumbnail closest-size restoration-record document rich-text spelling-dictionary.
# Inputs that reach new code
# collect in build/fuzz/corpus/<target>; a finding is written to build/fuzz/findings/<target>/ and
# ends the target's run with a failure.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?"usage: $0 <target|all> [seconds] [libFuzzer options...]"}
seconds=${2:-600}
shift $(($# < 2 ? $# : 2))
"$top/tools/install-deps.sh" fuzz

build="$top/build/fuzz"
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DKIVO_FUZZ=ON -DKIVO_BUILD_BENCH=OFF

export QT_QPA_PLATFORM=offscreen
# The leak checker's tracer crashes on the bogus dynamic-TLS ranges it records for some loaded image
# plugins; without tracking those blocks it scans the threads as usual.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Fuzzes one target from its seed corpus and what earlier runs found.
fuzz() {
    local name=$1
    shift
    mkdir -p "$build/corpus/$name" "$build/findings/$name"
    "$build/fuzz/kivo_fuzz_${name//-/_}" -max_total_time="$seconds" -artifact_prefix="$build/findings/$name/" \
        "$@" "$build/corpus/$name" "$top/fuzz/corpus/$name"
}

if [ "$target" != all ]; then
    cmake --build "$build" --target "kivo_fuzz_${target//-/_}"
    fuzz "$target" "$@"
    exit
fi

# libFuzzer's own output goes to build/fuzz/logs/<target>.log, shown when the target fails.
cmake --build "$build" --target kivo_fuzz_programs
mkdir -p "$build/logs"
failed=0
for name in $(ls "$top/fuzz/corpus"); do
    log="$build/logs/$name.log"
    if fuzz "$name" "$@" >"$log" 2>&1; then
        outcome=ok
    else
        outcome="FAILED, see $log"
        failed=3
        tail -n 40 "$log"
    fi
    runs=$(grep -o 'Done [0-9]* runs' "$log" | grep -o '[0-9]*' || echo "?")
    echo "fuzz $name: $runs inputs in $seconds s, $outcome"
done
exit $failed
