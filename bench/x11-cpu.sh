#!/usr/bin/env bash
# CPU and memory of the native X11 saver under a private Xvfb at 1920 x 1080.
#   bench/x11-cpu.sh            presenting through MIT-SHM shared memory
#   bench/x11-cpu.sh --no-shm   with the server's MIT-SHM turned off (XPutImage)
# Runs Cabin Retreat (scene 0, a sticky snowfall at the end) with the default drawing speed
# and a 60-second snowfall on the root window, and reads from /proc the CPU time of the
# saver and of the X server over two stretches: while the scene is being painted (seconds
# 3 to 25; painting takes about 35 s at this size) and while the snow falls (seconds 60 to
# 90). CPU is in percent of one core; peak RSS is VmHWM at the end. It takes about 95 s.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
program=${HOLLOWMERE_PROGRAM:-$top/build/native/platform/x11/hollowmere}
[ -x "$program" ] || { echo "build the native tree first: $program is missing" >&2; exit 1; }

xvfb_extra=()
transport="MIT-SHM"
if [ "${1:-}" = "--no-shm" ]; then
  xvfb_extra=(-extension MIT-SHM)
  transport="XPutImage"
fi

work=$(mktemp -d /tmp/hollowmere-x11-cpu.XXXXXX)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -br "${xvfb_extra[@]}" 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
saver=""
cleanup() {
  [ -n "$saver" ] && kill "$saver" 2>/dev/null && wait "$saver" 2>/dev/null
  kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do grep -q . "$work/display" 2>/dev/null && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"

# No settings file: the defaults, with the scene and the pause from the command line.
HOME="$work" XDG_CONFIG_HOME="" "$program" --root --scene 0 --pause 60 &
saver=$!
start=$(date +%s.%N)

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # user + system, in clock ticks
at() {  # sleep until this many seconds after the start
  local left
  left=$(awk -v s="$start" -v t="$1" -v now="$(date +%s.%N)" 'BEGIN { d = s + t - now; print (d > 0 ? d : 0) }')
  sleep "$left"
}
hz=$(getconf CLK_TCK)
measure() {  # name from to
  at "$2"; local s0 x0 s1 x1
  s0=$(ticks "$saver"); x0=$(ticks "$xvfb")
  at "$3"
  s1=$(ticks "$saver"); x1=$(ticks "$xvfb")
  local secs=$(( $3 - $2 ))
  awk -v n="$1" -v s="$((s1 - s0))" -v x="$((x1 - x0))" -v hz="$hz" -v secs="$secs" -v a="$2" -v b="$3" \
    'BEGIN { printf "%-9s hollowmere %5.1f %%   Xvfb %5.1f %%   (seconds %d to %d)\n", n, 100 * s / (hz * secs), 100 * x / (hz * secs), a, b }'
}

echo "== hollowmere --root --scene 0 --pause 60 on Xvfb 1920x1080x24, presenting through $transport"
measure painting 3 25
measure snowing 60 90
printf 'peak RSS  hollowmere %s   Xvfb %s\n' "$(awk '/VmHWM/ { print $2 " " $3 }' "/proc/$saver/status")" \
  "$(awk '/VmHWM/ { print $2 " " $3 }' "/proc/$xvfb/status")"
