#!/usr/bin/env bash
# Fails when a program's start makes the loader read or write more than it needs to: relative
# relocations that are not packed into a bitmap (RELR), or more read-only data to relocate than the
# budget. The loader writes every page of that data (vtables, type information, tables of pointers)
# at every start, each page a trapped copy-on-write fault, whether or not the launch uses it: a
# virtual base of the framework's control classes once gave each of their subclasses construction
# vtables, 200 KB of the 435 KB. Usage:
#     tools/check-launch-relocations.sh <program> [most KB of relocated read-only data, default 256]
set -euo pipefail
program=$1
most=${2:-256}
[ -x "$program" ] || { echo "check-launch-relocations: $program is not built"; exit 1; }
failed=0

if ! readelf -dW "$program" | grep -q '(RELR)'; then
    echo "check-launch-relocations: $program has no packed relative relocations (-z pack-relative-relocs)"
    failed=1
fi
relative=$(readelf -rW "$program" | grep -c 'R_X86_64_RELATIVE' || true)
if [ "$relative" -gt 0 ]; then
    echo "check-launch-relocations: $program has $relative relative relocations outside the bitmap"
    failed=1
fi

# The segment the loader makes read-only once it has relocated it.
size=$(readelf -lW "$program" | awk '$1 == "GNU_RELRO" { print $6 }')
kb=$(((size + 1023) / 1024))
echo "check-launch-relocations: $kb KB of read-only data relocated at every start (at most $most)"
if [ "$kb" -gt "$most" ]; then
    declare -A bytes=([_ZTV]=0 [_ZTC]=0 [_ZTT]=0)
    while read -r _ length _ name; do
        bytes[${name:0:4}]=$((bytes[${name:0:4}] + 16#$length))
    done < <(nm -S "$program" | grep -E '^[0-9a-f]+ [0-9a-f]+ . _ZT[CTV]')
    echo "check-launch-relocations: vtables $((bytes[_ZTV] / 1024)) KB, construction vtables" \
        "$((bytes[_ZTC] / 1024)) KB, VTTs $((bytes[_ZTT] / 1024)) KB"
    failed=1
fi
exit "$failed"
