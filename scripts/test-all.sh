#!/usr/bin/env bash
# Installs what is missing, builds every tree and runs every test: the native unit tests,
# the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, each fuzz target
# over its corpus and for a short fresh run, a short soak of Random mode (plain and
# sanitized), then the Win32 and end-to-end tests under Wine in private Xvfb displays
# (scripts/wine-tests.sh: two streams side by side). Ends with the time of each step and
# the ten slowest tests.
#   FUZZ_SECONDS=N   the fresh run of each fuzz target (30 s)
#   SOAK_SCENES=N    scenes of the soak (100)
set -uo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
times=()
failed=()
logs=$(mktemp -d /tmp/hollowmere-test-all.XXXXXX)
trap 'rm -rf "$logs"' EXIT
# step NAME COMMAND...: runs one step and notes its time and whether it failed; its output
# is also kept for the list of the slowest tests.
step() {
  local name=$1
  shift
  local t0=$SECONDS
  "$@" 2>&1 | tee "$logs/${#times[@]}.log"
  local rc=${PIPESTATUS[0]}
  printf '%s\n' "$name" >"$logs/${#times[@]}.name"
  times+=("$(printf '%4d s  %s' $((SECONDS - t0)) "$name")")
  [ $rc -eq 0 ] || failed+=("$name")
  return $rc
}
# The ten slowest tests of every ctest run above, with their step.
slowest() {
  local log
  for log in "$logs"/*.log; do
    sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9]+\.[0-9]+) sec$/\2 \1/p' "$log" |
      while read -r secs test; do printf '%8.1f s  %s (%s)\n' "$secs" "$test" "$(cat "${log%.log}.name")"; done
  done | sort -rn | head -n 10
}

scripts/install-deps.sh || exit 1
step "build: native and win32 trees" scripts/build.sh native win32 || { echo "== FAILED: the build did not succeed"; exit 1; }
step "build: sanitized unit tests" scripts/build.sh asan || { echo "== FAILED: the sanitized build did not succeed"; exit 1; }
step "build: fuzz targets" scripts/build.sh fuzz || { echo "== FAILED: the fuzz targets did not build"; exit 1; }

echo "== Native unit tests"
step "native unit tests" ctest --preset native -j 2
echo "== Native unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
step "unit tests with sanitizers" ctest --preset asan -j 2
echo "== Fuzz targets: the corpus, then ${FUZZ_SECONDS:-30} s fresh each"
step "fuzz targets" scripts/fuzz.sh "${FUZZ_SECONDS:-30}"
echo "== Soak: Random mode for ${SOAK_SCENES:-100} scenes"
step "soak" build/native/bench/soak/hollowmere-soak --scenes "${SOAK_SCENES:-100}" --size 640x480
echo "== Soak under the sanitizers: 20 scenes (their memory figures include the sanitizers' own)"
step "soak with sanitizers" build/asan/bench/soak/hollowmere-soak --scenes 20 --size 320x240
echo "== Release files: made and checked, the .deb installed with apt and removed"
step "release files" scripts/test-packages.sh
echo "== Win32 and end-to-end tests under Wine"
step "Win32 and end-to-end tests" scripts/wine-tests.sh

echo "== Time per step"
printf '   %s\n' "${times[@]}"
echo "== The ten slowest tests"
slowest
took="$(( (SECONDS - start) / 60 )) min $(( (SECONDS - start) % 60 )) s"
if [ ${#failed[@]} -eq 0 ]; then
  echo "== All tests passed ($took)"
  exit 0
fi
echo "== FAILED: $(IFS=,; echo "${failed[*]}" | sed 's/,/, /g') ($took); the failing tests are listed above"
exit 1
