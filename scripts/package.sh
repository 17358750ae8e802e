#!/usr/bin/env bash
# Installs what is missing, builds Release, and makes a .deb of the viewer in build-package/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh build-package -DCMAKE_BUILD_TYPE=Release -DHUE_BUILD_TESTS=OFF
echo "==> packaging"
(cd build-package && cpack >/dev/null)
ls build-package/hueviewer_*.deb
