#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given), passing further arguments to CMake.
# Progress lines are left out; warnings and errors are shown.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

dir=${1:-build}
shift || true
echo "==> building in $dir"
# Ninja keeps both cores busy across targets where make waits on each
# target's own steps. A folder configured for another generator is made anew.
if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dir/CMakeCache.txt"; then
  rm -rf "$dir"
fi
cmake -G Ninja -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)" 2>&1 | { grep -v -E '^\[[0-9]+/[0-9]+\] ' || true; }
