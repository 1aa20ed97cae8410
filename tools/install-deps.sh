#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds, tests and runs with, when any is missing;
# with the argument "fuzz", also clang and its fuzzer and sanitizer runtimes (tools/run-fuzz.sh).
# Runs apt-get as root (directly, or through sudo when the caller is not root), never interactively.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache git lld
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev qt6-image-formats-plugins libgl-dev
    libplist-dev nlohmann-json3-dev libxcb1-dev libxcb-xinput-dev libxcb-damage0-dev
    libjpeg62-turbo-dev libexif-dev libtiff-dev libheif-dev libopenexr-dev liblcms2-dev
    libhunspell-dev hunspell-en-us
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth dbus shared-mime-info adwaita-icon-theme fonts-inter procps
    x11-utils xdotool wmctrl openbox imagemagick valgrind
)
if [ "${1:-}" = fuzz ]; then
    packages+=(clang libclang-rt-14-dev)
fi

# One query for all of them: a query per package took 20 s on a busy machine.
declare -A installed
while read -r package; do
    installed[$package]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | awk '/install ok installed$/ { print $1 }')
missing=()
for package in "${packages[@]}"; do
    [ -n "${installed[$package]:-}" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
