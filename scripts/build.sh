#!/usr/bin/env bash
# Configures and builds the native tree (core, unit tests, benchmarks, renderer, soak),
# the mingw-w64 cross tree (Hollowmere.scr and the Wine tests), and the sanitized tree: the
# native tree's tests and the fuzz targets under AddressSanitizer and
# UndefinedBehaviorSanitizer (clang).
#   scripts/build.sh                  every tree
#   scripts/build.sh native win32     only those trees (any of native, win32, asan)
#   scripts/build.sh asan --target fuzz_targets   only that target of the trees named
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
trees=() targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --target) [ $# -ge 2 ] || { echo "--target needs a name" >&2; exit 2; }; targets+=(--target "$2"); shift 2 ;;
    *) trees+=("$1"); shift ;;
  esac
done
[ ${#trees[@]} -eq 0 ] && trees=(native win32 asan)
for tree in "${trees[@]}"; do
  case "$tree" in
    native) echo "== Building the native tree (build/native)" ;;
    win32) echo "== Building Hollowmere.scr and the Wine tests (build/win32)" ;;
    asan) echo "== Building the tests and the fuzz targets with sanitizers (build/asan)" ;;
    *) echo "usage: $0 [native] [win32] [asan]" >&2; exit 2 ;;
  esac
  cmake --preset "$tree" >/dev/null
  cmake --build --preset "$tree" -j "$jobs" "${targets[@]}"
done
