#!/usr/bin/env bash
# Installs what is missing, builds Release, and runs the benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DHUE_BUILD_TESTS=OFF -DHUE_BUILD_BENCH=ON
echo "==> running hue_bench"
build-release/bench/hue_bench "$@"
