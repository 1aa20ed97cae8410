#!/usr/bin/env bash
# The keystroke row of kivo_textarea_bench beside kivo_keystroke_typist, which types the same keys into
# the same page and a bare QTextEdit outside any benchmark: both pinned to one core, taken in turn in
# one run, so the row can be checked against the typist's figures (within 10 % of each other).
#
#   tools/check-keystroke-bench.sh [build folder, build/release] [core, 6] [rounds, 3]
set -euo pipefail
build=${1:-build/release}
core=${2:-6}
rounds=${3:-3}
export QT_QPA_PLATFORM=offscreen
counter() { grep -oE "(^| )$1=[0-9.]+" | head -1 | cut -d= -f2; }
for ((round = 1; round <= rounds; ++round)); do
    row=$(taskset -c "$core" "$build/bench/kivo_textarea_bench" \
        --benchmark_filter=textAreaKeystrokeAtTheEndOfAMegabyte 2>&1 | grep manual_time)
    if grep -q ERROR <<<"$row"; then echo "$row" >&2; exit 1; fi
    typist=$(taskset -c "$core" "$build/bench/kivo_keystroke_typist" 2>&1 | grep -E '^ratio|: a key')
    if ! grep -q '^ratio' <<<"$typist"; then echo "typist: $typist" >&2; exit 1; fi
    ratio=$(counter ratio <<<"$row")
    medians=$(counter median_ratio <<<"$row")
    read -r _ typistRatio _ _ _ _ _ typistMedians <<<"$typist"
    awk -v r="$ratio" -v m="$medians" -v tr="$typistRatio" -v tm="$typistMedians" -v load="$(cut -d' ' -f1 /proc/loadavg)" \
        'BEGIN { printf "load %s: bench ratio %.3f, medians %.3f; typist ratio %.3f, medians %.3f; off by %+.1f %% and %+.1f %%\n",
                 load, r, m, tr, tm, (r / tr - 1) * 100, (m / tm - 1) * 100 }'
    echo "  bench: $(grep -o '[a-z_]*ratio=[0-9.]*\|[a-z_]*median_ms=[0-9.]*' <<<"$row" | tr '\n' ' ')"
    echo "  typist: $typist"
done
