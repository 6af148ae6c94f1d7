#!/usr/bin/env bash
# Runs Hollowmere.scr /S under Wine for a given time, in a private Xvfb display and a
# throw-away Wine prefix, and samples the saver every few seconds: its GDI and USER object
# counts, its private bytes and working set (through platform/win32/bench/gui_probe.cpp), and the
# resident size of the Wine process on the Linux side. Prints a table and whether the
# counts stayed flat between the first and the last quarter of the run.
#
#   bench/wine-long-run.sh [seconds (default 1800)] [interval seconds (default 30)]
#
# Needs the win32 build (cmake --preset win32 && cmake --build --preset win32 -j2).
# Exit status: the probe's (0 flat, 1 grew, 2 no verdict).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-1800}"
interval="${2:-30}"
dir="$root/build/win32/platform/win32"
for f in Hollowmere.scr gui_probe.exe; do
  [ -f "$dir/$f" ] || { echo "$dir/$f is not built: build the win32 preset first" >&2; exit 2; }
done

# Inside the private display: the probe in the foreground, and beside it a sampler of the
# saver's Linux process (found by its program name and this run's Wine prefix).
inner() {
  local dir="$1" seconds="$2" interval="$3" rsslog
  rsslog="$(mktemp)"
  (
    end=$((SECONDS + seconds + 30))
    while [ "$SECONDS" -lt "$end" ]; do
      for p in /proc/[0-9]*; do
        grep -qa 'Hollowmere.scr' "$p/cmdline" 2>/dev/null || continue
        grep -qa "WINEPREFIX=$WINEPREFIX" "$p/environ" 2>/dev/null || continue
        row=$(awk '/^(VmRSS|RssAnon|VmData):/ {v[$1]=$2} END {print v["VmRSS:"], v["RssAnon:"], v["VmData:"]}' "$p/status" 2>/dev/null) || continue
        # A fingerprint of the screen: it changes while the saver draws.
        shot=$(import -window root -resize 64x48 ppm:- 2>/dev/null | md5sum | cut -c1-8)
        [ -n "$row" ] && echo "$SECONDS ${p#/proc/} $row $shot" >>"$rsslog"
      done
      sleep "$interval"
    done
  ) &
  local sampler=$!
  # Optional: a screenshot of the private display a little into the run, to see it paints.
  if [ -n "${LONG_RUN_SHOT:-}" ]; then (sleep 15; import -window root "$LONG_RUN_SHOT") & fi
  local status=0
  (cd "$dir" && WINEDEBUG=-all wine ./gui_probe.exe "$seconds" "$interval" /S) || status=$?
  kill "$sampler" 2>/dev/null || true
  wait "$sampler" 2>/dev/null || true
  # RssAnon (resident anonymous memory) stands in for private bytes, which Wine reports as 0.
  echo "-- the saver's Linux process (seconds, pid, VmRSS kB, RssAnon kB, VmData kB, screen fingerprint):"
  if [ -s "$rsslog" ]; then
    cat "$rsslog"
    awk 'NR==1 {r=$3; a=$4; d=$5} {lr=$3; la=$4; ld=$5}
         {shots[$6]=1}
         END {n=0; for (k in shots) n++; printf "-- %d different screens in %d samples\n", n, NR
              printf "-- start: VmRSS %d kB, RssAnon %d kB, VmData %d kB; end: VmRSS %d kB, RssAnon %d kB, VmData %d kB\n", r, a, d, lr, la, ld}' "$rsslog"
  else
    echo "-- (no sample)"
  fi
  rm -f "$rsslog"
  return "$status"
}
export -f inner
exec "$root/scripts/with-private-display.sh" bash -c 'inner "$@"' inner "$dir" "$seconds" "$interval"
