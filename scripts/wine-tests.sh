#!/usr/bin/env bash
# Runs the Win32 and end-to-end tests under Wine in streams side by side (two unless
# WINE_STREAMS says otherwise), each in its own private Xvfb display with its own copy of
# one prepared Wine prefix (scripts/with-private-display.sh). The streams share one queue:
# each takes the next test when it is free, the tests known to take long first, so the
# streams end close together whatever the machine's speed. The tests that write beside the
# built saver (the failure log, the password tests' folder) all run in the first stream,
# before it joins the queue, so they never run at the same time. Each stream's output is
# shown once it has finished: a result line per test, the whole output of a failing one.
#   scripts/wine-tests.sh [CTEST ARGUMENTS...]   e.g. -R Settings
#   WINE_STREAMS=N                               N streams (1: everything in one)
#   HOLLOWMERE_WINE_PREFIX_TEMPLATE=DIR          the prepared prefix to copy (booted there
#                                                first when DIR does not exist yet)
set -uo pipefail
cd "$(dirname "$0")/.."
streams=${WINE_STREAMS:-2}
[[ $streams =~ ^[1-9][0-9]?$ ]] || { echo "WINE_STREAMS must be a number from 1, not '$streams'" >&2; exit 2; }
work=$(mktemp -d /tmp/hollowmere-wine-tests.XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOLLOWMERE_WINE_PREFIX_TEMPLATE=${HOLLOWMERE_WINE_PREFIX_TEMPLATE:-$work/prefix}

# The prefix is booted once (unless the caller prepared it), and the test lists are brought
# up to date here, once, rather than by every stream at the same time.
scripts/with-private-display.sh ctest --preset win32 -N "$@" >"$work/tests" ||
  { cat "$work/tests"; echo "== the Wine prefix or the test lists could not be prepared"; exit 1; }
sed -nE 's/^ *Test +#[0-9]+: ([^ ]+).*/\1/p' "$work/tests" >"$work/names"
total=$(wc -l <"$work/names")
[ "$total" -gt 0 ] || { echo "== no Wine tests match: $*"; exit 1; }

# The queues hold positions in the list above (ctest -I counts the tests that the filters
# given to this script leave, in their order). Tests that take long (tens of seconds under
# Wine) go first, in this order, so that no stream is left with one at the end.
shared='FailureLogE2e|UnwritableFailureLog|SaverPassword'
long=('SettingsFileGoes' 'ProfileStoreDifferential' '^Displays[.]TwoMonitors' '^Displays[.]ThreeMonitors'
      '^Displays[.]' '^(SaverObjects|OwnEditorE2e|DialogDpiChange)[.]|Installer')
: >"$work/queue"
awk -v shared="$shared" '$0 ~ shared {print NR}' "$work/names" >"$work/shared"
for pattern in "${long[@]}" '.'; do
  awk -v shared="$shared" -v p="$pattern" '$0 !~ shared && $0 ~ p {print NR}' "$work/names" |
    grep -vxF -f <(cat "$work/queue" /dev/null) >>"$work/queue" || true
done

# stream WORK N CTEST ARGUMENTS...: runs in its own display; takes tests until the queue
# in WORK is empty (the first stream the shared-file tests before) and notes each result as
# "POSITION STATUS" in WORK/results.
stream() {
  local work=$1 n=$2 position rc
  shift 2
  next() {
    if [ "$n" = 1 ] && [ -s "$work/shared" ]; then
      position=$(head -n 1 "$work/shared")
      sed -i 1d "$work/shared"
      return 0
    fi
    exec 9>>"$work/queue.lock"
    flock 9
    position=$(head -n 1 "$work/queue")
    [ -n "$position" ] && sed -i 1d "$work/queue"
    flock -u 9
    [ -n "$position" ]
  }
  while next; do
    ctest --preset win32 -I "0,0,0,$position" "$@" >"$work/test.$position" 2>&1
    rc=$?
    echo "$position $rc" >>"$work/results"
    if [ $rc -eq 0 ]; then
      grep -E '^ *[0-9]+/[0-9]+ Test +#' "$work/test.$position"
    else
      sed -nE '/^ *[0-9]+\/[0-9]+ Test +#/,/^[0-9]+% tests passed/p' "$work/test.$position" | sed '$d'
      grep -qE '^ *[0-9]+/[0-9]+ Test +#' "$work/test.$position" || cat "$work/test.$position"
    fi
  done
  return 0
}
export -f stream
pids=()
for n in $(seq "$streams"); do
  scripts/with-private-display.sh bash -c 'stream "$@"' stream "$work" "$n" "$@" >"$work/stream.$n" 2>&1 &
  pids+=($!)
done
rc=0
for n in $(seq "$streams"); do
  echo "== Wine stream $n"
  wait "${pids[n - 1]}" || { rc=1; echo "   (its display or Wine prefix failed)"; }
  cat "$work/stream.$n"
done

# Every test must have run once and passed; a stream that could not start leaves its
# tests to the others, but one that died in the middle of a test leaves that test unrun.
failed=() unrun=()
touch "$work/results"
for position in $(seq "$total"); do
  status=$(awk -v p="$position" '$1 == p {print $2}' "$work/results")
  name=$(sed -n "${position}p" "$work/names")
  if [ -z "$status" ]; then
    unrun+=("$name")
  elif [ "$status" != 0 ]; then
    failed+=("$name")
  fi
done
echo "== Wine tests: $((total - ${#failed[@]} - ${#unrun[@]})) of $total passed (streams: $streams)"
[ ${#failed[@]} -eq 0 ] || { printf '   failed: %s\n' "${failed[@]}"; rc=1; }
[ ${#unrun[@]} -eq 0 ] || { printf '   not run: %s\n' "${unrun[@]}"; rc=1; }
exit $rc
