#!/usr/bin/env bash
# Makes the release files in dist/ from the native and win32 trees (it builds the targets
# it needs first, which does nothing when they are up to date):
#   dist/Hollowmere-<version>-Setup.exe     the Windows installer (built by the win32 tree)
#   dist/Hollowmere-<version>-win64.zip     Hollowmere.scr, its help page, README and licence
#   dist/hollowmere_<version>_amd64.deb     the XScreenSaver display mode, for Debian and Ubuntu
#   dist/SHA256SUMS
# The version is project(VERSION) in CMakeLists.txt. scripts/install-deps.sh installs the
# tools (dpkg-dev for dpkg-shlibdeps, zip, lintian for scripts/test-packages.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(sed -n 's/^project(Hollowmere VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "package.sh: no project(Hollowmere VERSION ...) in CMakeLists.txt" >&2; exit 1; }

echo "== Building what the release files hold (version $version)"
cmake --preset native >/dev/null
cmake --build --preset native -j 2 --target hollowmere
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j 2 --target hollowmere_installer

setup=build/win32/Hollowmere-$version-Setup.exe
saver=build/win32/platform/win32/Hollowmere.scr
for f in "$setup" "$saver" build/native/platform/x11/hollowmere; do
  [ -f "$f" ] || { echo "package.sh: $f was not built" >&2; exit 1; }
done

work=$PWD/build/package
dist=$PWD/dist
rm -rf "$work" "$dist"
mkdir -p "$work" "$dist"

echo "== dist/Hollowmere-$version-Setup.exe"
cp "$setup" "$dist/"

echo "== dist/Hollowmere-$version-win64.zip"
# One folder: right-click "Install" on the saver works from there, the help page beside it.
zipdir=$work/zip/Hollowmere-$version
mkdir -p "$zipdir"
cp "$saver" help/hollowmere-help.html README.md "$zipdir/"
cp LICENSE "$zipdir/LICENSE.txt"
(cd "$work/zip" && zip -q -X -r "$dist/Hollowmere-$version-win64.zip" "Hollowmere-$version")

echo "== dist/hollowmere_${version}_amd64.deb"
# Staged as debhelper would stage it, in debian/<package> beside a debian/control, which
# dpkg-shlibdeps wants to see.
root=$work/deb/debian/hollowmere
DESTDIR="$root" cmake --install build/native --prefix /usr --strip >/dev/null
gzip -9n "$root/usr/share/man/man6/hollowmere.6"
doc=$root/usr/share/doc/hollowmere
mkdir -p "$doc"
sed "s/@VERSION@/$version/" packaging/changelog.in | gzip -9n >"$doc/changelog.gz"
# The licence in Debian's machine-readable form: the MIT text as the Expat licence.
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: Hollowmere"
  echo "Upstream-Contact: The Hollowmere developers <hollowmere@example.com>"
  echo
  echo "Files: *"
  echo "Copyright: $(sed -n 's/^Copyright (c) //p' LICENSE)"
  echo "License: Expat"
  sed -n '/^Permission/,$p' LICENSE | sed 's/^$/./; s/^/ /'
} >"$doc/copyright"
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/libexec/xscreensaver/hollowmere"

# The dependencies from the libraries the program links, through the shlibs files of the
# installed packages (it finds the package's root by its DEBIAN folder).
mkdir -p "$root/DEBIAN"
printf 'Source: hollowmere\n\nPackage: hollowmere\nArchitecture: amd64\n' >"$work/deb/debian/control"
depends=$(cd "$work/deb" && dpkg-shlibdeps -O debian/hollowmere/usr/libexec/xscreensaver/hollowmere |
          sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "package.sh: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/md5sums"
size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@INSTALLED_SIZE@/$size/" -e "s/@DEPENDS@/$depends/" \
  packaging/control.in >"$root/DEBIAN/control"
dpkg-deb --root-owner-group -Zxz --build "$root" "$dist/hollowmere_${version}_amd64.deb" >/dev/null

(cd "$dist" && sha256sum "Hollowmere-$version-Setup.exe" "Hollowmere-$version-win64.zip" \
   "hollowmere_${version}_amd64.deb" >SHA256SUMS)
echo "== Release files"
ls -l "$dist" | tail -n +2
