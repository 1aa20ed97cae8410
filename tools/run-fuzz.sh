#!/usr/bin/env bash
# Fuzzes one target for a while, starting from its seed corpus:
#     tools/run-fuzz.sh <target> [seconds, default 600] [more fuzzer options]
# or every target, side by side, as CI does, ending with a line per target and the status 3 when a target
# found a fault:
#     tools/run-fuzz.sh all [seconds per target] [more fuzzer options]
# The targets are the folders of fuzz/corpus.
# By default the fuzzer is the project's own, kivo_fuzz, built in build/sanitize from the objects the
# tests use (so CI compiles the code once). For long runs, KIVO_FUZZER=libfuzzer builds clang's
# libFuzzer programs (ASan, UBSan) into build/fuzz and uses those. Inputs that reach new code
# collect in <build>/corpus/<target>; a finding is written to <build>/findings/<target>/ and ends
# the target's run with a failure.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?"usage: $0 <target|all> [seconds] [fuzzer options...]"}
seconds=${2:-600}
shift $(($# < 2 ? $# : 2))
fuzzer=${KIVO_FUZZER:-own}

export QT_QPA_PLATFORM=offscreen
# The leak checker's tracer crashes on the bogus dynamic-TLS ranges it records for some loaded image
# plugins; without tracking those blocks it scans the threads as usual.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

if [ "$fuzzer" = libfuzzer ]; then
    "$top/tools/install-deps.sh" fuzz
    build="$top/build/fuzz"
    CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DKIVO_FUZZ=ON -DKIVO_BUILD_BENCH=OFF
    build_programs() { cmake --build "$build" --target "${@/#/kivo_fuzz_}"; }
    run_program() {
        local name=$1
        shift
        "$build/fuzz/kivo_fuzz_${name//-/_}" "$@"
    }
else
    "$top/tools/install-deps.sh"
    build="$top/build/sanitize"
    "$top/tools/configure-sanitize.sh" >/dev/null
    build_programs() { cmake --build "$build" --parallel "$(nproc)" --target kivo_fuzz; }
    run_program() { "$build/fuzz/kivo_fuzz" "$@"; }
fi

# Fuzzes one target from its seed corpus and what earlier runs found.
fuzz() {
    local name=$1
    shift
    mkdir -p "$build/corpus/$name" "$build/findings/$name"
    run_program "$name" -max_total_time="$seconds" -artifact_prefix="$build/findings/$name/" \
        "$@" "$build/corpus/$name" "$top/fuzz/corpus/$name"
}

if [ "$target" != all ]; then
    build_programs "${target//-/_}"
    fuzz "$target" "$@"
    exit
fi

# The fuzzer's own output goes to <build>/logs/<target>.log, shown when the target fails.
# The targets run side by side, one a core: each still fuzzes for its whole time, and the step takes
# the time of a core's share of them rather than of all.
names=$(ls "$top/fuzz/corpus")
build_programs $(echo "$names" | tr '-' '_')
mkdir -p "$build/logs"
for name in $names; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
        wait -n || true
    done
    rm -f "$build/logs/$name.failed"
    { fuzz "$name" "$@" >"$build/logs/$name.log" 2>&1 || touch "$build/logs/$name.failed"; } &
done
wait
failed=0
for name in $names; do
    log="$build/logs/$name.log"
    if [ -e "$build/logs/$name.failed" ]; then
        outcome="FAILED, see $log"
        failed=3
        tail -n 40 "$log"
    else
        outcome=ok
    fi
    runs=$(grep -o 'Done [0-9]* runs' "$log" | grep -o '[0-9]*' || echo "?")
    echo "fuzz $name: $runs inputs in $seconds s, $outcome"
done
exit $failed
