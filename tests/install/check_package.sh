#!/usr/bin/env bash
# Builds the .deb from a build folder, unpacks it into a scratch root, and
# checks that it holds the viewer, its desktop files and its file type, and
# depends on Debian's Qt and fonts instead of bundling them.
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
         usr/share/mime/packages/org.hueviewer.HueViewer.xml; do
  [ -f "$scratch/root/$f" ] || fail "$f is missing from the package"
done
[ -x "$scratch/root/usr/bin/hueviewer" ] || fail "usr/bin/hueviewer is not executable"
if find "$scratch/root" -name 'libQt6*' | grep -q .; then
  fail "the package bundles Qt libraries"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libqt6svg6 fonts-dejavu-core; do
  grep -q -w "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
echo "package ok: $(basename "$deb")"
echo "Depends: $depends"
