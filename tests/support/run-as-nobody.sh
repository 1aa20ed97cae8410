#!/usr/bin/env bash
# run-as-nobody.sh program [arguments...]
# Runs a test program as the unprivileged user nobody, so that tests of file rights see what an
# ordinary user sees even where the suite runs as root (as CI does). The program's private HOME goes
# into a scratch folder nobody owns; the program itself must be readable by nobody. A run that is
# not root cannot switch users and is skipped (exit 77): that user's own run of the tests is
# unprivileged already.
set -euo pipefail
if [[ $(id -u) -ne 0 ]]; then
    echo "run-as-nobody: not root, so no switch to nobody; the ordinary run is unprivileged already" >&2
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chown nobody "$scratch"
TMPDIR=$scratch setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups -- "$@"
