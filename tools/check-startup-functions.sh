#!/usr/bin/env bash
# Fails when demo/program/startup-functions.txt has gone stale: when too many of the functions it
# lists are no longer functions of the program. The list is written by hand-run tools/startup-functions.sh
# (a callgrind run of the launch, docs/build.md says how), and names that code renamed or moved since
# place nothing. Usage:
#     tools/check-startup-functions.sh <the demo program> [share of names that must be found, default 0.9]
# Any build of the program serves (CTest runs it on the sanitizer build's): names are compared
# without the suffixes of the optimiser's clones (".isra.0", ".cold", ...), which only some builds have.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=$1
wanted=${2:-0.9}
list="$top/demo/program/startup-functions.txt"
[ -f "$program" ] || { echo "check-startup-functions: $program is not built"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
nm --defined-only "$program" | awk 'NF == 3 { print $3 }' | sed 's/\..*//' | LC_ALL=C sort -u >"$scratch/defined"
sed 's/\..*//' "$list" | LC_ALL=C sort -u >"$scratch/listed"
LC_ALL=C comm -23 "$scratch/listed" "$scratch/defined" >"$scratch/missing"
listed=$(wc -l <"$scratch/listed")
missing=$(wc -l <"$scratch/missing")
echo "check-startup-functions: $((listed - missing)) of $listed listed functions found in the program"
if awk -v found="$((listed - missing))" -v listed="$listed" -v wanted="$wanted" \
    'BEGIN { exit !(found < wanted * listed) }'; then
    echo "check-startup-functions: the list is stale; write it again with tools/startup-functions.sh" \
        "(a Release build, valgrind and Xvfb: docs/build.md). Some of those not found:"
    head -20 "$scratch/missing"
    exit 1
fi
