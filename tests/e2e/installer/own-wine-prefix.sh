#!/usr/bin/env bash
# Runs a cross-built program under Wine in a copy of the current Wine prefix, removed
# afterwards: the installer tests change the system folder and the registry, and neither
# the other tests nor the next test case may see what they leave behind.
set -euo pipefail
source_prefix="${WINEPREFIX:-$HOME/.wine}"
work=$(mktemp -d /tmp/hollowmere-installer.XXXXXX)
cleanup() {
  WINEPREFIX="$work/wine" wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
# The registry files are written whole when the source prefix's server saves them, so a
# copy taken between tests is a working prefix; without one, Wine prepares a new one.
[ -d "$source_prefix" ] && cp -a "$source_prefix" "$work/wine"
export WINEPREFIX="$work/wine"
export WINEDEBUG="${WINEDEBUG:--all}"
wine "$@"
