#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the saver full screen under
# Wine on the current display. Without a display it paints with the headless renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  export WINEPREFIX="${WINEPREFIX:-$HOME/.local/share/hollowmere/wine}"
  export WINEDEBUG="${WINEDEBUG:--all}"
  mkdir -p "$WINEPREFIX"
  echo "Running Hollowmere.scr /S on $DISPLAY (Wine prefix $WINEPREFIX). A key, a click or a mouse jump ends it."
  exec wine build/win32/platform/win32/Hollowmere.scr /S
fi

echo "No display found (DISPLAY is unset or unreachable): painting with the headless renderer instead."
mkdir -p out
render=build/native/platform/headless/hollowmere-render
$render --size 1024x768 --seed 1 --sprites out/sprites.png --snowfall sticky out/sticky-snow.png
$render --size 152x112 --seed 1 --preview out/preview.png
for scene in 0 3 7; do
  $render --size 1024x768 --seed 1 --scene $scene out/scene-$scene.png
done
