#!/usr/bin/env bash
# Builds the .deb from a build folder, unpacks it into a scratch root, and
# checks that it holds the viewer, stripped, its manual page, copyright and
# changelog, its desktop files and its file type; that it depends on Debian's
# Qt and fonts instead of bundling them; and that the package, the changelog,
# the program and the metainfo give one version.
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null)
deb=$(ls "$scratch"/out/hueviewer_*.deb)
dpkg-deb -x "$deb" "$scratch/root"

fail() { echo "FAIL: $*"; exit 1; }
for f in usr/bin/hueviewer \
         usr/share/applications/org.hueviewer.HueViewer.desktop \
         usr/share/metainfo/org.hueviewer.HueViewer.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/org.hueviewer.HueViewer.svg \
         usr/share/mime/packages/org.hueviewer.HueViewer.xml \
         usr/share/man/man1/hueviewer.1.gz \
         usr/share/doc/hueviewer/copyright \
         usr/share/doc/hueviewer/changelog.gz; do
  [ -f "$scratch/root/$f" ] || fail "$f is missing from the package"
done
[ -x "$scratch/root/usr/bin/hueviewer" ] || fail "usr/bin/hueviewer is not executable"
if readelf -S "$scratch/root/usr/bin/hueviewer" | grep -q -E '\.symtab|\.debug_'; then
  fail "usr/bin/hueviewer keeps its symbols"
fi
if find "$scratch/root" -name 'libQt6*' | grep -q .; then
  fail "the package bundles Qt libraries"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libqt6svg6 fonts-dejavu-core; do
  grep -q -w "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q -w qt6-image-formats-plugins <<<"$recommends" || fail "Recommends lacks qt6-image-formats-plugins: $recommends"

version=$(dpkg-deb -f "$deb" Version)
gunzip -c "$scratch/root/usr/share/doc/hueviewer/changelog.gz" >"$scratch/changelog"
changelog=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
program=$("$scratch/root/usr/bin/hueviewer" --version)
metainfo=$(grep -o -m 1 '<release version="[^"]*"' \
  "$scratch/root/usr/share/metainfo/org.hueviewer.HueViewer.metainfo.xml" | cut -d '"' -f 2)
[ "$changelog" = "$version" ] || fail "the changelog gives version $changelog, the package $version"
[ "$program" = "hueviewer $version" ] || fail "the program prints '$program', the package is $version"
[ "$metainfo" = "$version" ] || fail "the metainfo's newest release is $metainfo, the package $version"

echo "package ok: $(basename "$deb")"
echo "Depends: $depends"
