#!/usr/bin/env bash
# Makes the Wine prefix $WINEPREFIX (which must not exist yet) for the display scripts
# (scripts/with-private-display.sh, scripts/with-monitors.sh), with DISPLAY already set:
# a copy of HOLLOWMERE_WINE_PREFIX_TEMPLATE when that folder exists (seconds instead of
# about twenty), otherwise a new one booted, and kept there for the next run when the
# variable names a folder not made yet.
# A program that crashes in such a prefix ends at once, with Wine's report and backtrace on
# standard error: Wine's crash dialog would wait for a click that never comes, and a test
# would run into its time limit instead of failing.
set -euo pipefail
: "${WINEPREFIX:?}"
template=${HOLLOWMERE_WINE_PREFIX_TEMPLATE:-}
if [ -n "$template" ] && [ -d "$template" ]; then
  cp -a "$template" "$WINEPREFIX"
  exit 0
fi
wineboot --init >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
wineserver -w
if [ -n "$template" ]; then
  cp -a "$WINEPREFIX" "$template.$$"
  mv -T "$template.$$" "$template" 2>/dev/null || rm -rf "$template.$$"
fi
