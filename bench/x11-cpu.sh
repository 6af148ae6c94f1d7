#!/usr/bin/env bash
# CPU of the native X11 saver's snowfall against xsnow's, under a private Xvfb at 1920 x 1080.
#   bench/x11-cpu.sh            presenting through MIT-SHM shared memory
#   bench/x11-cpu.sh --no-shm   with the server's MIT-SHM turned off (XPutImage)
# Each run writes the settings (the scene, the end phase's length and the flake count for
# every scene) into a throw-away CONTROL.INI, runs `hollowmere --root` on a fresh Xvfb and
# reads from /proc the CPU time of the saver and of the X server over a stretch of its
# snowfall; then Debian's xsnow (installed when missing) draws snow only with the same
# number of flakes (bench/xsnow-snow-only.sh) on another fresh Xvfb for as long, its first
# seconds left out. CPU is in percent of one core; the table shows each run, the medians and
# the spread (lowest to highest).
#
# Usage: bench/x11-cpu.sh [--no-shm] [--scene 6] [--flakes 800] [--pause 60] [--runs 3]
#                         [--snow-from 12] [--snow-seconds 20]
# Snowfield (scene 6) paints in a few seconds and then snows for about 3 x the pause, so the
# stretch from --snow-from for --snow-seconds lies inside the snowfall.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
program=${HOLLOWMERE_PROGRAM:-$top/build/native/platform/x11/hollowmere}
[ -x "$program" ] || { echo "build the native tree first: $program is missing" >&2; exit 1; }

xvfb_extra=()
transport="MIT-SHM"
scene=6
flakes=800
pause=60
runs=3
snow_from=12
snow_seconds=20
while [ $# -gt 0 ]; do
  case "$1" in
    --no-shm) xvfb_extra=(-extension MIT-SHM); transport="XPutImage"; shift ;;
    --scene) scene="$2"; shift 2 ;;
    --flakes) flakes="$2"; shift 2 ;;
    --pause) pause="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --snow-from) snow_from="$2"; shift 2 ;;
    --snow-seconds) snow_seconds="$2"; shift 2 ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
for n in "$scene" "$flakes" "$pause" "$runs" "$snow_from" "$snow_seconds"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "numbers only: $n" >&2; exit 2; }
done
. "$top/bench/xsnow-snow-only.sh"
xsnow_install

work=$(mktemp -d /tmp/hollowmere-x11-cpu.XXXXXX)
xvfb=""
client=""
stop_all() {
  if [ -n "$client" ]; then kill "$client" 2>/dev/null || true; wait "$client" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  client=""; xvfb=""
}
cleanup() { stop_all; rm -rf "$work"; }
trap cleanup EXIT
trap 'exit 1' INT TERM

start_xvfb() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -br "${xvfb_extra[@]}" 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do grep -q . "$work/display" 2>/dev/null && break; sleep 0.1; done
  export DISPLAY=":$(head -n 1 "$work/display")"
}

# The settings as the settings dialog keeps them.
mkdir -p "$work/hollowmere"
list=""
for _ in $(seq 10); do list="$list$flakes>"; done
printf '[Screen Saver.Hollowmere]\r\nSaverModule=%s\r\nPause=%s\r\nSnowFlakes=%s\r\n' \
  "$scene" "$pause" "$list" >"$work/hollowmere/CONTROL.INI"

hz=$(getconf CLK_TCK)
ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }  # user + system
# measure FROM SECONDS: the client's and the X server's CPU % from FROM seconds after the
# start for SECONDS seconds.
measure() {
  local start="$3"
  sleep "$(awk -v s="$start" -v t="$1" -v now="$(date +%s.%N)" 'BEGIN { d = s + t - now; print (d > 0 ? d : 0) }')"
  local c0 x0 c1 x1
  c0=$(ticks "$client"); x0=$(ticks "$xvfb")
  sleep "$2"
  c1=$(ticks "$client"); x1=$(ticks "$xvfb")
  awk -v c="$((c1 - c0))" -v x="$((x1 - x0))" -v hz="$hz" -v s="$2" \
    'BEGIN { printf "%.2f %.2f", 100 * c / (hz * s), 100 * x / (hz * s) }'
}

echo "== hollowmere --root, scene $scene, $flakes flakes, Xvfb 1920x1080x24, presenting through $transport;" \
  "snow from second $snow_from for $snow_seconds s; xsnow snow only, $flakes flakes, from second 5"
table=()
for r in $(seq "$runs"); do
  echo "-- run $r of $runs: hollowmere --root" >&2
  start_xvfb
  XDG_CONFIG_HOME="$work" "$program" --root --scene "$scene" --pause "$pause" &
  client=$!
  mine=$(measure "$snow_from" "$snow_seconds" "$(date +%s.%N)")
  rss=$(awk '/VmHWM/ { print $2 }' "/proc/$client/status")
  stop_all
  echo "-- run $r of $runs: xsnow with $flakes flakes" >&2
  start_xvfb
  xsnow_start "$flakes" $((snow_seconds + 15))
  client=$xsnow_pid
  theirs=$(measure 5 "$snow_seconds" "$(date +%s.%N)")
  stop_all
  echo "   run $r: hollowmere, Xvfb: $mine; xsnow, Xvfb: $theirs; peak RSS of hollowmere $rss kB" >&2
  table+=(--run "$mine $theirs")
done
python3 "$top/bench/snow_table.py" --name hollowmere "${table[@]}"
