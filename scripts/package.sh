#!/usr/bin/env bash
# Installs what is missing, builds Release, and makes a .deb of the viewer in
# build-package/ (or the folder given).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-package}

scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=Release -DHUE_BUILD_TESTS=OFF
echo "==> packaging"
rm -f "$dir"/hueviewer_*.deb
(cd "$dir" && cpack >/dev/null)
ls "$dir"/hueviewer_*.deb
