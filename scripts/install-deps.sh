#!/usr/bin/env bash
# Installs the Debian packages Hollowmere needs, skipping those already present.
#   scripts/install-deps.sh          everything: both builds and every test
#   scripts/install-deps.sh native   only the native build (core, unit tests, renderer, X11
#                                    saver)
#   scripts/install-deps.sh asan     the native build and the sanitized tree (its tests and
#                                    the fuzz targets, clang)
set -euo pipefail

native=(
  cmake ninja-build g++
  libgtest-dev libbenchmark-dev libpng-dev
  libwebp-dev                               # the renderer's animated WebP (--film): libwebpmux
  libx11-dev libxext-dev xvfb               # the native X11 saver (MIT-SHM is in Xext) and its tests
  libxrandr-dev libxinerama-dev              # its monitors (RandR 1.5 monitors, Xinerama screens)
  xserver-xephyr                             # X screens joined by Xinerama, for its tests
)
asan=(
  clang libclang-rt-14-dev  # libFuzzer and clang's sanitizer runtimes (only recommended by clang)
)
win32=(
  g++-mingw-w64-x86-64-posix googletest  # the cross compiler; GoogleTest's sources for it
  wine wine64 fonts-wine                  # fonts-wine: the dialogs' own MS Sans Serif
  xvfb x11-utils                          # the private display for the Wine tests
  nsis                                    # makensis, for Hollowmere-<version>-Setup.exe
)
release=(
  dpkg-dev lintian zip unzip groff-base  # scripts/package.sh: the .deb (shlibs); its checks: lintian, the zip, the man page
  webp                                  # webpmux: the film's frames and size in the checks
)

case "${1:-all}" in
  native) packages=("${native[@]}") ;;
  asan) packages=("${native[@]}" "${asan[@]}") ;;
  all) packages=("${native[@]}" "${asan[@]}" "${win32[@]}" "${release[@]}") ;;
  *) echo "usage: $0 [native|asan]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "== Installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
