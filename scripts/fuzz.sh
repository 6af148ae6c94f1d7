#!/usr/bin/env bash
# Runs every fuzz target of the sanitized tree build/asan (scripts/build.sh asan): first over its corpus
# (fuzz/corpus/<name>/ and the inputs that once found a fault, fuzz/corpus/<name>/found/),
# then a fresh run of SECONDS seconds (30 unless given) from that corpus. A fault stops
# the target; the input is kept as build/asan/artifacts/<name>-crash-... (add it to
# fuzz/corpus/<name>/found/ with the fix).
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
mkdir -p build/asan/artifacts
failed=()
for t in "${targets[@]}"; do
  program=build/asan/fuzz/fuzz_$t
  [ -x "$program" ] || { echo "$program is missing: scripts/build.sh asan" >&2; failed+=("$t"); continue; }
  mkdir -p "fuzz/corpus/$t/found"
  options=(-dict="fuzz/$t.dict" -artifact_prefix="build/asan/artifacts/$t-" -timeout=20 -rss_limit_mb=2048
           -print_final_stats=1)
  work=$(mktemp -d)
  start=$SECONDS
  log=build/asan/artifacts/$t.log
  "$program" "${options[@]}" -runs=0 "fuzz/corpus/$t" "fuzz/corpus/$t/found" >"$log" 2>&1 &&
    "$program" "${options[@]}" -max_total_time="$seconds" "$work" "fuzz/corpus/$t" "fuzz/corpus/$t/found" >>"$log" 2>&1
  rc=$?
  rm -rf "$work"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | awk '{s += $2} END {print s + 0}')
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+')
  if [ $rc -eq 0 ]; then
    echo "   $t: $runs inputs, $last, $((SECONDS - start)) s"
  else
    echo "   $t: FAULT after $((SECONDS - start)) s; the log is $log"
    grep -E 'ERROR|runtime error|rule broken|SUMMARY|Test unit written' "$log" | head -8 | sed 's/^/     /'
    failed+=("$t")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "   fuzz targets that found a fault: ${failed[*]}"; exit 1; }
