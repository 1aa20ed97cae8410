#!/usr/bin/env bash
# Writes demo/program/startup-functions.txt: the functions of the demo program that run from its start
# until a while after its first window shows, one a line, which Release builds place first and
# together (cmake/KivoTargets.cmake, kivo_link_libraries_into). Run it again after
# start-up changes much; a function renamed since is only placed as any other. Usage:
#     tools/startup-functions.sh [build folder, default build/release]
# Needs valgrind (callgrind counts every function that runs, however short), Xvfb and xdotool.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build/release}" && pwd)
demo="$build/demo/KIVO.app/Contents/MacOS/KIVO"
list="$top/demo/program/startup-functions.txt"
[ -x "$demo" ] || { echo "startup-functions: $demo is not built"; exit 1; }

source "$top/tools/virtual-display.sh"
export QT_QPA_PLATFORM=xcb

# A private home and runtime folder, as tools/measure-startup.sh launches the program.
exec_in_private_home valgrind --tool=callgrind --demangle=no --compress-strings=no --compress-pos=no \
    --callgrind-out-file="$scratch/callgrind.out.%p" "$demo" >/dev/null 2>"$scratch/errors" &
# (The processes the program forks write files of their own.)
pid=$!
for _ in $(seq 1200); do
    xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || { tail -5 "$scratch/errors"; exit 1; }
    sleep 0.1
done
# What follows the first exposure (the window icon, the first idle work) counts too: the resident set
# is measured a second after the window shows, and the program runs some 50 times slower here.
sleep 5
kill "$pid"
wait "$pid" 2>/dev/null || true

# Functions (fn=) are listed under the object file (ob=) they belong to; callgrind names none ("???")
# for those already placed apart by an earlier list. Each is written as the name
# of the section that may hold it: a thunk lies in the section of the function it adjusts the object
# for, and complete-object constructors and destructors (C1, D1) mostly in that of their base-object
# twins (C2, D2). A name that names no section places nothing.
awk -v program="$demo" '
    /^ob=/ { object = substr($0, 4); inProgram = object == program || object == "???"; next }
    /^fn=/ && inProgram { name = substr($0, 4); if (name ~ /^[A-Za-z_][A-Za-z0-9_.$]*$/) print name }
' "$scratch/callgrind.out.$pid" |
    sed -E -n 'p; s/^_ZThn[0-9]+_/_Z/; s/^_ZTvn?[0-9]+_n?[0-9]+_/_Z/; s/([CD])1([EIB])/\12\2/g; p' |
    LC_ALL=C sort -u >"$list"
echo "startup-functions: $(wc -l <"$list") functions written to $list"
