#!/usr/bin/env bash
# CPU time of the saver under Wine, per process and phase. Builds nothing: it runs the
# Hollowmere.scr already built, full screen ("/S"), on a private Xvfb display of the given
# size with a throw-away Wine prefix, samples the CPU time (utime + stime from /proc) of the
# saver, its wineserver and the X server once a second, and prints one table.
#
# The phases come from the saver itself: with HOLLOWMERE_STATS set it writes one line a
# second to its standard error with the number of waits, DoEvents calls, message peeks,
# presents and bitmap copies, and whether it snowed (a snowfall with no tree left to paint)
# all through that second. The seconds from the start to the first snowing second are the
# painting phase.
#
# With --xsnow, after each run Debian's xsnow (installed when missing) runs on the same
# display drawing snow only (bench/xsnow-snow-only.sh) with the same number of flakes for as
# long as the snow was measured; the last table puts each run beside its xsnow, with both X
# servers' shares, the ratio, and the medians and spread over the runs.
#
# With --monitors "WxH@X,Y WxH@X,Y ...", the display has those monitors (a nested Xephyr,
# scripts/with-monitors.sh) instead of one Xvfb screen of --size; the saver then runs one
# saver per monitor, and a second counts as snowing when every one of them snowed.
# --pixel-scale N stores PixelScale=N (0 automatic, the saver's default).
#
# Usage: bench/wine-cpu.sh [--size 1920x1080] [--scene 6] [--flakes 800] [--pause 10]
#                          [--snow-seconds 20] [--max-seconds 240] [--runs 3] [--xsnow]
#                          [--monitors "1920x1080@0,0 1920x1080@1920,0"] [--pixel-scale 0]
#                          [--scr path/to/Hollowmere.scr] [--keep dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
args=("$@")
scr="$root/build/win32/platform/win32/Hollowmere.scr"
size=1920x1080
scene=6          # Snowfield: a short painting, then the snowfall
flakes=800
pause=10         # the end phase's length setting; the snowfall lasts about 3 x this
snow_seconds=20  # snowing seconds measured before the run is stopped
max_seconds=240
runs=3
with_xsnow=0
keep=""
monitors=""
pixel_scale=0
while [ $# -gt 0 ]; do
  case "$1" in
    --size) size="$2"; shift 2 ;;
    --scene) scene="$2"; shift 2 ;;
    --flakes) flakes="$2"; shift 2 ;;
    --pause) pause="$2"; shift 2 ;;
    --snow-seconds) snow_seconds="$2"; shift 2 ;;
    --max-seconds) max_seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --xsnow) with_xsnow=1; shift ;;
    --monitors) monitors="$2"; shift 2 ;;
    --pixel-scale) pixel_scale="$2"; shift 2 ;;
    --scr) scr="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    -h|--help) sed -n '2,26p' "$0"; exit 0 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
[ -f "$scr" ] || { echo "$scr is not built (scripts/build.sh win32)" >&2; exit 1; }
[[ "$size" =~ ^[0-9]+x[0-9]+$ ]] || { echo "--size takes WIDTHxHEIGHT" >&2; exit 2; }
for n in "$scene" "$flakes" "$pause" "$snow_seconds" "$max_seconds" "$runs" "$pixel_scale"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "numbers only: $n" >&2; exit 2; }
done
. "$root/bench/xsnow-snow-only.sh"
if [ "$with_xsnow" = 1 ]; then xsnow_install; fi

# The display and the Wine prefix come from scripts/with-private-display.sh, which runs this
# script again inside them.
if [ -z "${HOLLOWMERE_XVFB_PID:-}" ]; then
  if [ -n "$monitors" ]; then
    read -r -a layout <<<"$monitors"
    exec "$root/scripts/with-monitors.sh" "${layout[@]}" -- "$0" "${args[@]}"
  fi
  HOLLOWMERE_DISPLAY_SIZE="$size" exec "$root/scripts/with-private-display.sh" "$0" "${args[@]}"
fi
xvfb_pid=$HOLLOWMERE_XVFB_PID

work=$(mktemp -d /tmp/hollowmere-cpu.XXXXXX)
hz=$(getconf CLK_TCK)
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$keep" ]; then mkdir -p "$keep" && cp "$work"/*.samples "$work"/*.stats "$keep"/ 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# The settings: the scene, the end phase's length and the same flake count for every scene.
list=""
for _ in $(seq 10); do list="$list$flakes>"; done
printf '[Screen Saver.Hollowmere]\r\nSaverModule=%s\r\nPause=%s\r\nSnowFlakes=%s\r\nPixelScale=%s\r\n' \
  "$scene" "$pause" "$list" "$pixel_scale" >"$WINEPREFIX/drive_c/windows/CONTROL.INI"

ticks() { # utime + stime of a process, 0 once it is gone
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2>/dev/null || echo 0
}
hwm() { awk '/^VmHWM/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }

# The wineserver of this prefix works in a folder named server-DEV-INODE of the prefix
# (inside /tmp/.wine-UID or a private temporary folder).
server_dir="server-$(stat -c '%D' "$WINEPREFIX" | sed 's/^0*//')-$(printf '%x' "$(stat -c '%i' "$WINEPREFIX")")"
find_wineserver() {
  local p
  for p in $(pgrep wineserver || true); do
    case "$(readlink "/proc/$p/cwd" 2>/dev/null)" in */"$server_dir") echo "$p"; return 0 ;; esac
  done
  return 0
}
find_saver() {
  local p
  for p in $(pgrep -f -- "$(basename "$scr")" || true); do
    # The saver's own program name ends in the file's name (this script's shells only
    # carry it as an argument).
    case "$(tr '\0' '\n' 2>/dev/null <"/proc/$p/cmdline" | head -n 1)" in *"$(basename "$scr")") ;; *) continue ;; esac
    # (grep reads to the end: with pipefail an early exit would fail the pipe.)
    tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -x "WINEPREFIX=$WINEPREFIX" >/dev/null && { echo "$p"; return 0; }
  done
  return 0
}
has_window() { xwininfo -root -children 2>/dev/null | grep '"Hollowmere"' >/dev/null; }

# One run: samples "second saver wineserver xserver hwm_kb first_window stats..." lines.
run_saver() {
  local out="$1" stats="$2"
  : >"$out"
  local start; start=$(date +%s.%N)
  HOLLOWMERE_STATS=1 wine "$scr" /S 2>"$stats" >/dev/null &
  local wine_pid=$!
  local saver="" server="" first_window="" snowing=0 after_snow=0 lines=0 last="" i
  for i in $(seq 1200); do  # the first window, polled every 50 ms for up to a minute
    if has_window; then first_window=$(echo "$(date +%s.%N) - $start" | bc); break; fi
    sleep 0.05
  done
  for i in $(seq 20); do
    saver=$(find_saver); server=$(find_wineserver)
    [ -n "$saver" ] && [ -n "$server" ] && break
    sleep 0.5
  done
  [ -n "$saver" ] && [ -n "$server" ] || { echo "the saver or its wineserver was not found" >&2; return 1; }
  local t0; t0=$(date +%s.%N)
  local next=0
  while :; do
    # Sleep until the next whole second since t0, so samples stay a second apart.
    local now; now=$(date +%s.%N)
    sleep "$(echo "$t0 + $next - $now" | bc | sed 's/^-.*/0/')"
    local s w x h line
    s=$(ticks "$saver"); w=$(ticks "$server"); x=$(ticks "$xvfb_pid"); h=$(hwm "$saver")
    line=$(grep -c '^hollowmere-stats' "$stats" || true)
    # The saver's latest line; "fresh" when it came in since the last sample (its lines
    # are a little over a second apart, so now and then a sample sees none).
    # With a saver per monitor each writes its own lines: the second's counts are their sum,
    # and it snowed only if every one of them did.
    local fresh=0
    if [ "$line" -gt "$lines" ]; then
      fresh=1
      last=$(grep '^hollowmere-stats' "$stats" | tail -n "$((line - lines))" | sed 's/[a-z]*=//g; s/^hollowmere-stats //' |
        awk '{ t = $1; for (i = 2; i <= 6; i++) c[i] += $i; s = (NR == 1 || $7 < s) ? $7 : s }
             END { printf "%s %d %d %d %d %d %d\n", t, c[2], c[3], c[4], c[5], c[6], s }')
    fi
    lines=$line
    echo "$next $s $w $x $h ${first_window:-0} $fresh ${last:-- - - - - - -}" >>"$out"
    # Stop after enough snowing seconds, when the snow ends, or at the time limit.
    if [ "${last##* }" = 1 ]; then
      snowing=$((snowing + 1))
    elif [ "$snowing" -gt 0 ]; then after_snow=1
    fi
    [ "$snowing" -ge "$snow_seconds" ] || [ "$after_snow" = 1 ] || [ "$next" -ge "$max_seconds" ] && break
    kill -0 "$saver" 2>/dev/null || break
    next=$((next + 1))
  done
  wineserver -k >/dev/null 2>&1 || true
  wait "$wine_pid" 2>/dev/null || true
}

# xsnow on the same display for the same number of seconds.
run_xsnow() {
  local out="$1" seconds="$2"
  : >"$out"
  xsnow_start "$flakes" $((seconds + 10))
  local pid=$xsnow_pid i
  sleep 5  # until the flakes are all falling
  local t0; t0=$(date +%s.%N)
  for i in $(seq 0 "$seconds"); do
    local now; now=$(date +%s.%N)
    sleep "$(echo "$t0 + $i - $now" | bc | sed 's/^-.*/0/')"
    echo "$i $(ticks "$pid") 0 $(ticks "$xvfb_pid") $(hwm "$pid")" >>"$out"
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

args=(--hz "$hz" --size "$size" --scene "$scene" --flakes "$flakes")
for r in $(seq "$runs"); do
  echo "-- run $r of $runs: Hollowmere.scr /S" >&2
  run_saver "$work/saver$r.samples" "$work/saver$r.stats"
  args+=(--saver "$work/saver$r.samples")
  if [ "$with_xsnow" = 1 ]; then
    echo "-- run $r of $runs: xsnow with $flakes flakes" >&2
    run_xsnow "$work/xsnow$r.samples" "$snow_seconds"
    args+=(--xsnow "$work/xsnow$r.samples")
  fi
done
python3 "$root/bench/wine_cpu_table.py" "${args[@]}"
