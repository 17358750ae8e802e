#!/usr/bin/env bash
# Installs what is missing, builds the viewer optimised with debug information
# (as Debian builds its packages; the package holds it stripped), and makes a
# .deb of it in build-package/ (or the folder given).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-package}

scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHUE_BUILD_TESTS=OFF
echo "==> packaging"
rm -f "$dir"/hueviewer_*.deb
(cd "$dir" && cpack >/dev/null)
ls "$dir"/hueviewer_*.deb
