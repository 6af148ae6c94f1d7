#!/usr/bin/env bash
# Makes the release files with scripts/package.sh and checks them: the .deb's files and
# control fields, lintian (no errors), the zip's contents, the manual page (groff -ww -z),
# the checksums and the README's film (an animated WebP under 3 MB); then installs the .deb
# with apt, runs "hollowmere --help" from XScreenSaver's folder and removes it again.
# Ends with the number of checks passed and failed.
#   HOLLOWMERE_SKIP_APT=1   leaves out the install through apt (it needs root or sudo)
set -uo pipefail
cd "$(dirname "$0")/.."
passed=0
failed=0
# check NAME COMMAND...: runs a check quietly, saying what failed and its output.
check() {
  local name=$1
  shift
  local output
  if output=$("$@" 2>&1); then
    passed=$((passed + 1))
    echo "   ok    $name"
  else
    failed=$((failed + 1))
    echo "   FAIL  $name"
    [ -n "$output" ] && printf '%s\n' "$output" | sed 's/^/         /'
  fi
}
# same EXPECTED ACTUAL: the two texts are the same (a diff when not).
same() { diff <(printf '%s\n' "$1") <(printf '%s\n' "$2"); }

version=$(sed -n 's/^project(Hollowmere VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
deb=dist/hollowmere_${version}_amd64.deb
zip=dist/Hollowmere-$version-win64.zip
setup=dist/Hollowmere-$version-Setup.exe

echo "== Making the release files (scripts/package.sh)"
scripts/package.sh || { echo "== FAILED: scripts/package.sh"; echo "0 passed, 1 failed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== Checking them"
check "the four release files are there" test -s "$setup" -a -s "$zip" -a -s "$deb" -a -s dist/SHA256SUMS
check "SHA256SUMS matches them" bash -c 'cd dist && sha256sum --quiet -c SHA256SUMS'
check "the installer is a Windows program" bash -c "head -c 2 '$setup' | grep -q MZ"

# The .deb: exactly these files, owned by root, the program executable.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $1, $2, $6}' | sort)
check "the .deb holds the program, its description, the manual page, copyright and changelog" same \
"-rw-r--r-- root/root ./usr/share/doc/hollowmere/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/hollowmere/copyright
-rw-r--r-- root/root ./usr/share/man/man6/hollowmere.6.gz
-rw-r--r-- root/root ./usr/share/xscreensaver/config/hollowmere.xml
-rwxr-xr-x root/root ./usr/libexec/xscreensaver/hollowmere" "$files"
field() { dpkg-deb -f "$deb" "$1"; }
check "control: package, version from CMakeLists.txt, architecture" same \
  "hollowmere $version amd64" "$(field Package) $(field Version) $(field Architecture)"
# Depends comes from dpkg-shlibdeps: versioned entries for the C and C++ libraries and X.
depends=$(field Depends)
check "control: Depends computed from the program's libraries ($depends)" bash -c '
  for lib in "libc6 (>= " "libstdc++6 (>= " "libx11-6" "libxext6"; do
    case "$1" in *"$lib"*) ;; *) echo "no $lib in Depends: $1"; exit 1 ;; esac
  done' _ "$depends"
check "control: maintainer, section, installed size, description" bash -c '
  [ -n "$(dpkg-deb -f "$1" Maintainer)" ] && [ "$(dpkg-deb -f "$1" Section)" = x11 ] &&
  dpkg-deb -f "$1" Installed-Size | grep -qx "[0-9][0-9]*" &&
  dpkg-deb -f "$1" Description | grep -q XScreenSaver' _ "$deb"
dpkg-deb -x "$deb" "$work/deb"
check "the copyright file holds the licence" bash -c '
  grep -q "^License: Expat" "$1" && grep -q "^Copyright: 2026 The Hollowmere developers" "$1" &&
  diff <(sed -n "/^Permission/,\$p" LICENSE | tr -s " \n" " ") \
       <(sed -n "/^ Permission/,\$p" "$1" | sed "s/^ \.$//; s/^ //" | tr -s " \n" " ")' _ "$work/deb/usr/share/doc/hollowmere/copyright"
check "the changelog names this version" bash -c \
  "zcat '$work/deb/usr/share/doc/hollowmere/changelog.gz' | head -1 | grep -qF 'hollowmere ($version)'"
check "the manual page renders without warnings (groff -ww -z)" bash -c '
  out=$(zcat "$1" | groff -ww -z -man 2>&1) && [ -z "$out" ] || { echo "$out"; exit 1; }' _ \
  "$work/deb/usr/share/man/man6/hollowmere.6.gz"
check "the packaged manual page is platform/x11/hollowmere.6" cmp \
  <(zcat "$work/deb/usr/share/man/man6/hollowmere.6.gz") platform/x11/hollowmere.6
echo "== lintian $deb"
lintian_out=$(lintian --fail-on error "$deb" 2>&1)
lintian_rc=$?
printf '%s\n' "${lintian_out:-(nothing to report)}" | sed 's/^/   /'
check "lintian reports no errors" bash -c "[ $lintian_rc -eq 0 ] && ! grep -q '^E:' <<<\"\$1\"" _ "$lintian_out"

# The zip: one folder with the saver, its help page beside it, README and licence.
check "the zip holds the saver, its help page, README and licence" same \
"Hollowmere-$version/
Hollowmere-$version/Hollowmere.scr
Hollowmere-$version/LICENSE.txt
Hollowmere-$version/README.md
Hollowmere-$version/hollowmere-help.html" "$(unzip -Z1 "$zip" | sort)"
unzip -q "$zip" -d "$work/zip"
check "the zip's saver and licence are the built ones" bash -c "
  cmp '$work/zip/Hollowmere-$version/Hollowmere.scr' build/win32/platform/win32/Hollowmere.scr &&
  cmp '$work/zip/Hollowmere-$version/LICENSE.txt' LICENSE &&
  cmp '$work/zip/Hollowmere-$version/hollowmere-help.html' help/hollowmere-help.html"

# The film at the top of the README: an animated WebP under 3 MB, shown by the README.
film=docs/winter-holiday.webp
info=$(webpmux -info "$film" 2>&1)
frames=$(sed -n 's/^Number of frames: //p' <<<"$info")
# Identical frames in a row are kept as one longer frame: count the frames by their time.
played=$(awk '/^ *[0-9]+:/ {ms += $7} END {print ms / 100}' <<<"$info")
echo "   $film: $(stat -c %s "$film") bytes, $(sed -n 's/^Canvas size: //p' <<<"$info"), $frames frames stored, $played played"
check "the film is an animated WebP of 640 x 400, under 3 MB" bash -c "
  grep -q '^Canvas size: 640 x 400' <<<\"\$1\" && grep -q '^Features present: animation' <<<\"\$1\" &&
  [ \$(stat -c %s '$film') -lt 3000000 ]" _ "$info"
check "the film has the frames of a whole scene, one every 0.5 s (157 frames)" [ "$played" = 157 ]
check "the README shows the film at its top" bash -c "head -5 README.md | grep -qF '($film)'"

# End to end: install the .deb with apt, run the program from XScreenSaver's folder, remove it.
if [ "${HOLLOWMERE_SKIP_APT:-0}" = 1 ]; then
  echo "   (the install through apt is left out: HOLLOWMERE_SKIP_APT=1)"
elif dpkg-query -W -f='${Status}' hollowmere 2>/dev/null | grep -q "install ok installed"; then
  failed=$((failed + 1))
  echo "   FAIL  a hollowmere package is installed already: not touching it (remove it, or set HOLLOWMERE_SKIP_APT=1)"
else
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "== apt install ./$deb"
  check "apt installs the .deb" env DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q \
    --no-install-recommends "./$deb"
  check "hollowmere --help runs from XScreenSaver's folder" bash -c \
    '/usr/libexec/xscreensaver/hollowmere --help | grep -q "^usage: hollowmere"'
  check "man finds the manual page" bash -c 'man -w 6 hollowmere | grep -q /usr/share/man/man6/hollowmere.6.gz'
  check "apt removes it again, leaving none of its files" bash -c "
    DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -q hollowmere &&
    [ ! -e /usr/libexec/xscreensaver/hollowmere ] && [ ! -e /usr/share/xscreensaver/config/hollowmere.xml ] &&
    [ ! -e /usr/share/man/man6/hollowmere.6.gz ] && [ ! -e /usr/share/doc/hollowmere ]"
fi

echo "== Release files: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
