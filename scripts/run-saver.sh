#!/usr/bin/env bash
# Installs what is missing, builds and runs the saver full screen under Wine on the
# current display. Without a display it builds only the native tree and paints a few
# pictures with the headless renderer instead.
set -euo pipefail
here="$PWD"
cd "$(dirname "$0")/.."

# With a display, Wine, the cross compiler and xdpyinfo (to check the display) are needed.
[ -n "${DISPLAY:-}" ] && scripts/install-deps.sh
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  scripts/build.sh win32
  echo "== Running Hollowmere.scr /S on $DISPLAY. A key, a click or a mouse jump ends it."
  exec scripts/saver.sh /S
fi

echo "No display found (DISPLAY is unset or unreachable): painting with the headless renderer instead."
scripts/install-deps.sh native
scripts/build.sh native
out="$PWD/out"
render=build/native/platform/headless/hollowmere-render
$render --size 1024x768 --seed 1 --sprites "$out/sprites.png" --snowfall sticky "$out/sticky-snow.png" >/dev/null
$render --seed 1 --preview "$out/preview.png" >/dev/null
for scene in 0 3 7; do
  $render --size 1024x768 --seed 1 --scene $scene "$out/scene-$scene.png" >/dev/null
done
echo "== Pictures written to $(realpath --relative-to="$here" "$out")/:"
(cd "$out" && ls -1 *.png | sed 's/^/   /')
