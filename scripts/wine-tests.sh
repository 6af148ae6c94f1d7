#!/usr/bin/env bash
# Runs the Win32 and end-to-end tests under Wine in two streams side by side, each in its
# own private Xvfb display with its own copy of one prepared Wine prefix
# (scripts/with-private-display.sh). The tests that write beside the built saver (the
# failure log, the password tests' folder) all run in the first stream, so the two never
# touch the same file. Each stream's output is shown once it has finished.
#   scripts/wine-tests.sh [CTEST ARGUMENTS...]   e.g. -R Settings
#   WINE_STREAMS=1                               everything in one stream
set -uo pipefail
cd "$(dirname "$0")/.."
streams=${WINE_STREAMS:-2}
work=$(mktemp -d /tmp/hollowmere-wine-tests.XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOLLOWMERE_WINE_PREFIX_TEMPLATE="$work/prefix"

# One prefix booted, which each stream copies; the test lists are brought up to date here,
# once, rather than by both streams at the same time.
scripts/with-private-display.sh ctest --preset win32 -N >/dev/null ||
  { echo "== the Wine prefix or the test lists could not be prepared"; exit 1; }

if [ "$streams" = 1 ]; then
  scripts/with-private-display.sh ctest --preset win32 "$@"
  exit
fi

shared='FailureLogE2e|UnwritableFailureLog|SaverPassword'
first() {
  local rc=0
  ctest --preset win32 -R "$shared" "$@" || rc=1
  ctest --preset win32 -E "$shared" -I 1,,2 "$@" || rc=1
  return $rc
}
second() { ctest --preset win32 -E "$shared" -I 2,,2 "$@"; }
export -f first second
export shared

scripts/with-private-display.sh bash -c 'first "$@"' first "$@" >"$work/first.log" 2>&1 &
a=$!
scripts/with-private-display.sh bash -c 'second "$@"' second "$@" >"$work/second.log" 2>&1 &
b=$!
rc=0
wait $a || rc=1
echo "== Wine stream 1"
cat "$work/first.log"
wait $b || rc=1
echo "== Wine stream 2"
cat "$work/second.log"
exit $rc
