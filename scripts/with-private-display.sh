#!/usr/bin/env bash
# Runs a command with its own Xvfb display and a throw-away Wine prefix, so it never
# disturbs a user's display or Wine set-up. Everything is removed afterwards.
# HOLLOWMERE_DISPLAY_SIZE=WIDTHxHEIGHT picks the screen's size (1024x768 unless given),
# e.g. 2560x1024 for a screen as wide as two monitors. The command finds the X server's
# process id in HOLLOWMERE_XVFB_PID (to measure it).
# HOLLOWMERE_WINE_PREFIX_TEMPLATE=DIR: a prepared prefix copied instead of booting a new
# one (scripts/wine-prefix.sh, which also makes a crashing program end at once).
# One Wine server serves the whole command and stays up between its programs, so each
# program starts in a fraction of a second instead of the seconds a fresh server and its
# services take.
set -euo pipefail

size=${HOLLOWMERE_DISPLAY_SIZE:-1024x768}
if [[ ! $size =~ ^[1-9][0-9]{1,4}x[1-9][0-9]{1,4}$ ]]; then
  echo "HOLLOWMERE_DISPLAY_SIZE must be WIDTHxHEIGHT, e.g. 2560x1024, not '$size'" >&2
  exit 2
fi

work=$(mktemp -d /tmp/hollowmere-test.XXXXXX)
# Xvfb picks a free display number and writes it to fd 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
export HOLLOWMERE_XVFB_PID=$xvfb_pid
export WINEPREFIX="$work/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer prompts

cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb_pid" >/dev/null 2>&1 || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for _ in $(seq 100); do
  grep -q . "$work/display" 2>/dev/null && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
export DISPLAY=":$(head -n 1 "$work/display")"
if [ -n "${HOLLOWMERE_WINE_PREFIX_TEMPLATE:-}" ] && [ -d "$HOLLOWMERE_WINE_PREFIX_TEMPLATE" ]; then
  echo "-- private display $DISPLAY ($size), throw-away Wine prefix $WINEPREFIX (a copy of $HOLLOWMERE_WINE_PREFIX_TEMPLATE)" >&2
else
  echo "-- private display $DISPLAY ($size), throw-away Wine prefix $WINEPREFIX (preparing it takes a moment)" >&2
fi
"$(dirname "$0")/wine-prefix.sh"
# The server stays up until the cleanup stops it; a first program starts its services.
wineserver -p
wine cmd /c exit >/dev/null 2>&1 || true
"$@"
