#!/usr/bin/env bash
# Configures and builds both trees: native (core, tests, benchmarks, renderer) and the
# mingw-w64 cross build (Hollowmere.scr and the Wine tests).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$jobs"
