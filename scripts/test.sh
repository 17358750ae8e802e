#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh build -DHUE_BUILD_TESTS=ON
echo "==> running the tests"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
