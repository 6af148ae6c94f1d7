#!/usr/bin/env bash
# Installs what is missing, builds both trees and runs every test: the native unit
# tests, then the Win32 and end-to-end tests under Wine in a private Xvfb display.
set -uo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
scripts/install-deps.sh || exit 1
scripts/build.sh || { echo "== FAILED: the build did not succeed"; exit 1; }

echo "== Native unit tests"
ctest --preset native -j 2
native=$?
echo "== Win32 and end-to-end tests under Wine"
scripts/with-private-display.sh ctest --preset win32
win32=$?

took="$(( (SECONDS - start) / 60 )) min $(( (SECONDS - start) % 60 )) s"
if [ $native -eq 0 ] && [ $win32 -eq 0 ]; then
  echo "== All tests passed ($took)"
  exit 0
fi
failed=()
[ $native -ne 0 ] && failed+=("native unit tests")
[ $win32 -ne 0 ] && failed+=("Win32 and end-to-end tests")
echo "== FAILED: ${failed[*]} ($took); the failing tests are listed above"
exit 1
