#!/usr/bin/env bash
# Configures and builds the native tree (core, unit tests, benchmarks, renderer) and the
# mingw-w64 cross tree (Hollowmere.scr and the Wine tests).
#   scripts/build.sh            both trees
#   scripts/build.sh native     only the native tree
#   scripts/build.sh win32      only the cross tree
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
trees=("$@")
[ ${#trees[@]} -eq 0 ] && trees=(native win32)
for tree in "${trees[@]}"; do
  case "$tree" in
    native) echo "== Building the native tree (build/native)" ;;
    win32) echo "== Building Hollowmere.scr and the Wine tests (build/win32)" ;;
    *) echo "usage: $0 [native] [win32]" >&2; exit 2 ;;
  esac
  cmake --preset "$tree" >/dev/null
  cmake --build --preset "$tree" -j "$jobs"
done
