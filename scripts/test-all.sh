#!/usr/bin/env bash
# Installs what is missing, builds both trees and runs every test: the native unit
# tests, then the Win32 and end-to-end tests under Wine in a private Xvfb display.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh || exit 1
scripts/build.sh || exit 1

ctest --preset native -j 2
native=$?
scripts/with-private-display.sh ctest --preset win32
win32=$?
[ $native -eq 0 ] && [ $win32 -eq 0 ]
