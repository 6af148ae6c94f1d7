#!/usr/bin/env bash
# Runs a command on a private X display with several monitors as Wine sees them, and a
# throw-away Wine prefix; everything is removed afterwards. Plain Xvfb gives Wine one
# monitor, so Xvfb is only the host here: inside it a nested Xephyr has one screen per
# monitor, joined by Xinerama, and the prefix reads the monitors through Xinerama
# ("UseXRandR" = "N"). Wine makes the first monitor given the primary at (0, 0) and puts
# the others where they lie relative to it. The prefix is a copy of
# HOLLOWMERE_WINE_PREFIX_TEMPLATE when that is set (scripts/wine-prefix.sh).
#   scripts/with-monitors.sh WIDTHxHEIGHT@X,Y [WIDTHxHEIGHT@X,Y ...] -- COMMAND...
# X,Y are places on Xephyr's screen (not negative). For example
#   scripts/with-monitors.sh 1280x1024@1024,0 1024x768@0,0 -- ctest ...
# gives the 1280 x 1024 primary at (0, 0) and the 1024 x 768 monitor at (-1024, 0).
set -euo pipefail

screens=()
width=0 height=0
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  if [[ ! $1 =~ ^([1-9][0-9]{1,4})x([1-9][0-9]{1,4})@([0-9]{1,5}),([0-9]{1,5})$ ]]; then
    echo "a monitor is WIDTHxHEIGHT@X,Y, e.g. 1024x768@0,0, not '$1'" >&2
    exit 2
  fi
  w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
  screens+=(-origin "$x,$y" -screen "${w}x${h}")
  width=$(( x + w > width ? x + w : width ))
  height=$(( y + h > height ? y + h : height ))
  shift
done
if [ $# -lt 2 ] || [ ${#screens[@]} -eq 0 ]; then
  echo "usage: $0 WIDTHxHEIGHT@X,Y [...] -- COMMAND..." >&2
  exit 2
fi
shift

work=$(mktemp -d /tmp/hollowmere-monitors.XXXXXX)
pids=()
cleanup() {
  WINEPREFIX="$work/wine" wineserver -k >/dev/null 2>&1 || true
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" >/dev/null 2>&1 || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Starts an X server that writes its display number to fd 3 once it accepts clients.
start_server() {
  local out=$1
  shift
  "$@" -displayfd 3 3>"$out" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    grep -q . "$out" 2>/dev/null && return 0
    kill -0 "${pids[-1]}" 2>/dev/null || { echo "$1 did not start" >&2; exit 1; }
    sleep 0.1
  done
  echo "$1 did not start in time" >&2
  exit 1
}

start_server "$work/host" Xvfb -screen 0 "${width}x${height}x24" -nolisten tcp
DISPLAY=":$(head -n 1 "$work/host")" start_server "$work/nested" \
  Xephyr +xinerama "${screens[@]}" -nolisten tcp -ac -noreset
# The host display shows Xephyr's screens where they lie: screenshots are taken there.
export HOLLOWMERE_HOST_DISPLAY=":$(head -n 1 "$work/host")"
export DISPLAY=":$(head -n 1 "$work/nested")"
export HOLLOWMERE_XVFB_PID=${pids[-1]}
export WINEPREFIX="$work/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer prompts
echo "-- display $DISPLAY with monitors ${screens[*]}, throw-away Wine prefix $WINEPREFIX" >&2
"$(dirname "$0")/wine-prefix.sh"
wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /d N /f >/dev/null 2>&1
wineserver -w
"$@"
