#!/usr/bin/env bash
# Installs what is missing, builds, and starts the viewer beside a sample hues.mul.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh build -DHUE_BUILD_TESTS=OFF
echo "==> starting the viewer in build/, beside the sample hues.mul"
cd build
exec ./src/app/hueviewer
