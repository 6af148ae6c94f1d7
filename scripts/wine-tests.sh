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
scripts/with-private-display.sh ctest --preset win32 -N "$@" >"$work/tests" ||
  { echo "== the Wine prefix or the test lists could not be prepared"; exit 1; }

if [ "$streams" = 1 ]; then
  scripts/with-private-display.sh ctest --preset win32 "$@"
  exit
fi

# The streams: the shared-file tests and every other remaining test in the first, the rest
# in the second. ctest -I takes a list after three empty fields; it counts the tests that
# the other filters given to this script leave, in their order.
shared='FailureLogE2e|UnwritableFailureLog|SaverPassword'
first="" second=""
n=0 position=0
while read -r name; do
  position=$((position + 1))
  if [[ $name =~ $shared ]]; then
    first="$first $position"
  elif [ $((n++ % 2)) -eq 0 ]; then
    first="$first $position"
  else
    second="$second $position"
  fi
done < <(sed -nE 's/^ *Test +#[0-9]+: ([^ ]+).*/\1/p' "$work/tests")
# run LIST LOG: one stream, in its own display and copy of the prefix; nothing for an empty list.
run() {
  [ -n "$1" ] || { echo "(no tests in this stream)" >"$2"; return 0; }
  scripts/with-private-display.sh ctest --preset win32 -I "0,0,0,$(echo $1 | tr ' ' ',')" "${@:3}" >"$2" 2>&1
}
run "$first" "$work/first.log" "$@" &
a=$!
run "$second" "$work/second.log" "$@" &
b=$!
rc=0
wait $a || rc=1
echo "== Wine stream 1"
cat "$work/first.log"
wait $b || rc=1
echo "== Wine stream 2"
cat "$work/second.log"
exit $rc
