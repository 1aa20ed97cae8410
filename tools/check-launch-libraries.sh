#!/usr/bin/env bash
# Fails when a program maps at its start a library that only the platform's modules should map at
# their first use (platform/cocoa/foundation/system/PlatformModule.h): the spelling and colour
# management libraries, the image coders' and the movie player's. Each is a cost of every launch
# (mapped, relocated, its symbols looked up) for a window that never uses it. Usage:
#     tools/check-launch-libraries.sh <program>
set -euo pipefail
program=$1
[ -x "$program" ] || { echo "check-launch-libraries: $program is not built"; exit 1; }
late='libhunspell|liblcms2|libjpeg|libexif|libtiff|libheif|libOpenEXR|libQt6Multimedia'
if mapped=$(ldd "$program" | grep -E "$late"); then
    echo "check-launch-libraries: $program maps at its start what a module should load at its first use:"
    echo "$mapped"
    exit 1
fi
echo "check-launch-libraries: $program maps none of the modules' libraries at its start"
