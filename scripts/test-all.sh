#!/usr/bin/env bash
# Installs what is missing, builds every tree and runs every test: the native unit tests,
# the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, each fuzz target
# over its corpus and for a short fresh run, a short soak of Random mode (plain and
# sanitized), the release files, and the Win32 and end-to-end tests under Wine in private
# Xvfb displays (scripts/wine-tests.sh: streams side by side).
# Steps run side by side where one does not need another: the Wine tests, which mostly
# wait, run while the other trees build and their tests run. Each step's output is kept and
# printed in one piece when the step ends. Ends with the time of each step (wall clock and
# CPU), the ten slowest tests, what failed and one verdict; the exit status is 1 when
# anything failed.
#   FUZZ_SECONDS=N   the fresh run of each fuzz target (30 s)
#   SOAK_SCENES=N    scenes of the soak (100)
set -uo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
logs=$(mktemp -d /tmp/hollowmere-test-all.XXXXXX)
trap 'rm -rf "$logs"' EXIT
keys=()
declare -A pid name

# begin KEY NAME COMMAND...: starts a step in the background. Its output goes to its log;
# when it ends, its verdict, wall-clock and CPU time and its log are printed in one piece
# (under a lock, so two steps' logs never mix), and KEY.end holds "STATUS SECONDS CPU".
begin() {
  local key=$1
  name[$key]=$2
  shift 2
  keys+=("$key")
  echo "-- started: ${name[$key]}"
  (
    t0=$SECONDS
    "$@" >"$logs/$key.log" 2>&1 </dev/null
    rc=$?
    # CPU seconds of the step's processes (user and system), from this shell's own count,
    # which a pipe or $(...) would not see (they run in a new process).
    times >"$logs/$key.times"
    cpu=$(awk 'END {for (i = 1; i <= 2; i++) {split($i, t, /[ms]/); s += t[1] * 60 + t[2]}; printf "%.0f", s}' "$logs/$key.times")
    echo "$rc $((SECONDS - t0)) $cpu" >"$logs/$key.end"
    {
      flock 8
      if [ $rc -eq 0 ]; then
        echo "== ${name[$key]}: done ($((SECONDS - t0)) s)"
      else
        echo "== FAILED: ${name[$key]} ($((SECONDS - t0)) s, status $rc)"
      fi
      cat "$logs/$key.log"
    } 8>>"$logs/print.lock"
  ) &
  pid[$key]=$!
}
# after KEY...: waits for these steps; false when one of them failed or did not run.
after() {
  local key ok=0
  for key in "$@"; do
    [ -n "${pid[$key]:-}" ] && wait "${pid[$key]}" 2>/dev/null
    [ -f "$logs/$key.end" ] && [ "$(cut -d' ' -f1 "$logs/$key.end")" = 0 ] || ok=1
  done
  return $ok
}
# step KEY NAME COMMAND...: a step that the next ones wait for.
step() { begin "$@"; after "$1"; }
# skip KEY NAME WHY: a step that cannot run, noted as failed.
skip() {
  name[$1]=$2
  keys+=("$1")
  echo "== FAILED: $2 (not run: $3)"
  echo "1 0 0" >"$logs/$1.end"
}
# The ten slowest tests of every ctest run, with their step.
slowest() {
  local key
  for key in "${keys[@]}"; do
    [ -f "$logs/$key.log" ] || continue
    sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9]+\.[0-9]+) sec$/\2 \1/p' "$logs/$key.log" |
      while read -r secs test; do printf '%8.1f s  %s (%s)\n' "$secs" "$test" "${name[$key]}"; done
  done | sort -rn | head -n 10
}

scripts/install-deps.sh || exit 1

# The Wine prefix the Wine tests copy is booted while the win32 tree builds.
export HOLLOWMERE_WINE_PREFIX_TEMPLATE="$logs/wine-prefix"
begin prefix "Wine prefix" scripts/with-private-display.sh true
step win32 "build: win32 tree (Hollowmere.scr, the Wine tests, the installer)" scripts/build.sh win32
if after win32; then
  after prefix  # a failed boot is retried by the Wine tests themselves
  begin wine "Win32 and end-to-end tests under Wine" scripts/wine-tests.sh
else
  skip wine "Win32 and end-to-end tests under Wine" "the win32 tree did not build"
fi

# The rest builds and tests on the processor meanwhile.
step native "build: native tree" scripts/build.sh native
if after native; then
  begin unit "native unit tests" ctest --preset native -j 2
  begin soak "soak: Random mode for ${SOAK_SCENES:-100} scenes" \
    build/native/bench/soak/hollowmere-soak --scenes "${SOAK_SCENES:-100}" --size 640x480
else
  skip unit "native unit tests" "the native tree did not build"
  skip soak "soak" "the native tree did not build"
fi
if after native win32; then
  begin release "release files: made and checked, the .deb installed with apt and removed" scripts/test-packages.sh
else
  skip release "release files" "the native or the win32 tree did not build"
fi

# One sanitized tree builds the tests and the fuzz targets. The fuzz targets come first, so
# that their runs (one core, for a fixed time) go on while the rest of the tree builds.
step fuzzbuild "build: sanitized tree, the fuzz targets" scripts/build.sh asan --target fuzz_targets
if after fuzzbuild; then
  begin fuzzing "fuzz targets: the corpus, then ${FUZZ_SECONDS:-30} s fresh each" scripts/fuzz.sh "${FUZZ_SECONDS:-30}"
else
  skip fuzzing "fuzz targets" "they did not build"
fi
step asan "build: sanitized tree, the rest" scripts/build.sh asan
if after asan; then
  begin asantests "unit tests with sanitizers" ctest --preset asan -j 2
  # Their memory figures include the sanitizers' own.
  begin asansoak "soak with sanitizers: 20 scenes" build/asan/bench/soak/hollowmere-soak --scenes 20 --size 320x240
else
  skip asantests "unit tests with sanitizers" "the sanitized tree did not build"
  skip asansoak "soak with sanitizers" "the sanitized tree did not build"
fi

after "${keys[@]}"
echo "== Time per step (wall clock, CPU of its processes)"
failed=()
for key in "${keys[@]}"; do
  read -r rc secs cpu <"$logs/$key.end"
  printf '   %4d s %5d s CPU  %s%s\n' "$secs" "$cpu" "${name[$key]}" "$([ "$rc" = 0 ] || echo "  FAILED")"
  [ "$rc" = 0 ] || failed+=("$key")
done
echo "== The ten slowest tests"
slowest
took="$(( (SECONDS - start) / 60 )) min $(( (SECONDS - start) % 60 )) s"
if [ ${#failed[@]} -eq 0 ]; then
  echo "== All tests passed ($took)"
  exit 0
fi
# What failed, once more at the end, where a log that keeps only its last lines shows it:
# the failing tests and their failed checks, or the end of a step that runs no tests.
echo "== What failed"
for key in "${failed[@]}"; do
  echo "-- ${name[$key]}"
  [ -f "$logs/$key.log" ] || continue
  pattern='^   (failed|not run): |^[[:space:]]*[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess aborted|Exception|Not Run)\)$|^\[  FAILED  \] [^ ]+\.[^ ]+'
  if grep -qE "$pattern|: Failure$" "$logs/$key.log"; then
    grep -E "$pattern" "$logs/$key.log" | sort -u
    grep -E -A 6 ': Failure$' "$logs/$key.log" | head -n 80
  else
    tail -n 25 "$logs/$key.log"
  fi
done
names=$(for key in "${failed[@]}"; do printf '; %s' "${name[$key]}"; done)
echo "== FAILED: ${names#; } ($took)"
exit 1
