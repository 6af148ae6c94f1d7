#!/usr/bin/env bash
# Runs the built Hollowmere.scr under Wine with any switch, in the project's own Wine
# prefix (settings written by one run are read by the next), with Wine's chatter kept
# out of the terminal. Examples: scripts/saver.sh /S   scripts/saver.sh /C
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
scr="$root/build/win32/platform/win32/Hollowmere.scr"
[ -f "$scr" ] || { echo "Hollowmere.scr is not built yet: run scripts/build.sh win32 first" >&2; exit 1; }

export WINEPREFIX="${WINEPREFIX:-$HOME/.local/share/hollowmere/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"  # no Mono or Gecko prompts
log="$WINEPREFIX/../wine.log"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  echo "Preparing the Wine prefix $WINEPREFIX (first start only; this takes a moment)..."
  wineboot --init >"$log" 2>&1
  wineserver -w
fi
# Wine's own bitmap fonts give the dialogs the face they were laid out for.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
if [ -d /usr/share/wine/fonts ] && [ -d "$fonts" ] && [ ! -f "$fonts/sserife.fon" ]; then
  cp -n /usr/share/wine/fonts/* "$fonts/" 2>/dev/null || true
fi
echo "Settings: $WINEPREFIX/drive_c/windows/CONTROL.INI (Wine's messages: $(realpath -m "$log"))"
exec wine "$scr" "$@" >>"$log" 2>&1
