#!/usr/bin/env bash
# Fails when the demo's launch runs much code outside the functions Release builds place first
# (demo/program/startup-functions.txt): code added to the launch since the list was written. The
# kernel maps code in blocks of 64 KB around each page the program first runs, so each function the
# list lacks costs a trapped page fault and 64 KB resident. Launches the program on a virtual display
# and, once its window shows and the program settles (it reads no more code for a while), counts the
# resident pages of the program's other code. Usage:
#     tools/check-startup-code.sh <the program in its bundle, a Release build> [most pages, default 160]
# Needs Xvfb and xdotool. Write the list again with tools/startup-functions.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=$(readlink -f "$1")
most=${2:-160}
[ -x "$program" ] || { echo "check-startup-code: $program is not built"; exit 1; }

# The other code's place in the program's file: `.text`, after the placed functions' section.
read -r start size < <(readelf -SW "$program" | sed 's/\[ */[/' | awk '$2 == ".text" { print $5, $6 }')
start=$((16#$start))
size=$((16#$size))
readelf -SW "$program" | grep -q '\.text\.startup_functions' ||
    { echo "check-startup-code: $program places no start-up functions (not a Release build)"; exit 1; }

source "$top/tools/virtual-display.sh"
export QT_QPA_PLATFORM=xcb
exec_in_private_home "$program" >/dev/null 2>"$scratch/errors" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; cleanup' EXIT

# The resident pages of the other code: present entries of /proc/<pid>/pagemap (8 bytes a page, the
# top bit set when present) over the mapping that holds the file's offset $start.
resident() {
    local base first count
    base=$(awk -v path="$program" '$6 == path && $3 == "00000000" { split($1, a, "-"); print a[1]; exit }' \
        "/proc/$pid/maps")
    first=$(((0x$base + start) / 4096))
    count=$(((size + 4095) / 4096))
    dd if="/proc/$pid/pagemap" bs=8 skip="$first" count="$count" status=none |
        od -An -v -tx8 -w8 | grep -c '^ *[89a-f]' || true
}

for _ in $(seq 1200); do
    xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || { tail -5 "$scratch/errors"; exit 1; }
    sleep 0.1
done
# Settled: the count unchanged over two seconds in a row (the window's icon and the first idle work
# come after it shows).
last=-1
settled=0
for _ in $(seq 300); do
    now=$(resident)
    if [ "$now" -eq "$last" ]; then
        settled=$((settled + 1))
        [ "$settled" -ge 20 ] && break
    else
        settled=0
    fi
    last=$now
    sleep 0.1
done
echo "check-startup-code: $last resident pages of the program's code outside its start-up functions" \
    "(at most $most)"
if [ "$last" -gt "$most" ]; then
    echo "check-startup-code: the launch runs code the start-up list lacks; write it again with" \
        "tools/startup-functions.sh (a Release build, valgrind and Xvfb: docs/build.md)"
    exit 1
fi
