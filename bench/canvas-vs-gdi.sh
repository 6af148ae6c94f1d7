#!/usr/bin/env bash
# The canvas against Wine's GDI on the drawing calls of a real scene. Builds nothing: it
# uses the native renderer (to record the trace), the native benchmark program and the
# cross-built GDI replayer, and prints their tables.
#
#   bench/canvas-vs-gdi.sh [--scene N] [--size WxH] [--seed N] [--rounds N]
#
# Needs: build/native (or build/bench) hollowmere-render, build/bench hollowmere_bench for
# the native figure (skipped when missing), build/win32 platform/win32/bench/gdi_replay.exe, Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scene=3 size=1920x1080 seed=3 rounds=3
while [ $# -gt 0 ]; do
  case "$1" in
    --scene) scene=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    *) echo "usage: $0 [--scene N] [--size WxH] [--seed N] [--rounds N]" >&2; exit 2 ;;
  esac
done

render=""
for dir in bench native; do
  [ -x "$root/build/$dir/platform/headless/hollowmere-render" ] && { render="$root/build/$dir/platform/headless/hollowmere-render"; break; }
done
replay="$root/build/win32/platform/win32/bench/gdi_replay.exe"
[ -n "$render" ] || { echo "no hollowmere-render: build the native or bench preset first" >&2; exit 1; }
[ -f "$replay" ] || { echo "no $replay: build the win32 preset first" >&2; exit 1; }

work=$(mktemp -d /tmp/canvas-vs-gdi.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$render" --size "$size" --seed "$seed" --scene "$scene" "$work/scene.png" --record-trace "$work/scene.trace" >/dev/null
echo "scene $scene at $size, seed $seed: $(grep -vc '^hollowmere-canvas-trace' "$work/scene.trace") calls"

bench="$root/build/bench/bench/hollowmere_bench"
if [ -x "$bench" ]; then
  echo "-- native canvas (Release build)"
  HOLLOWMERE_TRACE="$work/scene.trace" "$bench" --benchmark_filter=BM_TraceReplay 2>/dev/null | grep BM_TraceReplay
fi
echo "-- canvas and GDI in one process under Wine (mingw-w64 Release build)"
"$root/scripts/with-private-display.sh" wine "$replay" "$work/scene.trace" --rounds "$rounds" | grep -v '^-- private display'
