#!/usr/bin/env bash
# Installs what is missing, builds, and starts the viewer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh build -DHUE_BUILD_TESTS=OFF
echo "==> starting build/src/app/hueviewer"
exec build/src/app/hueviewer
