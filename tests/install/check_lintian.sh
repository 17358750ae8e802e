#!/usr/bin/env bash
# Makes the .deb from a build folder, as scripts/package.sh makes it from its
# own (the same build type, flags and CPack settings: an optimised build with
# debug information, stripped when packed), and runs Debian's package checker
# on it: any error, warning or informational tag fails.
set -euo pipefail
build=$(cd "$1" && pwd)
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
if [ "$type" != RelWithDebInfo ]; then
  echo "FAIL: scripts/package.sh packs a RelWithDebInfo build; this tree is '$type'"
  exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null)
deb=$(ls "$scratch"/out/hueviewer_*.deb)
echo "==> lintian $(basename "$deb")"
lintian -I --fail-on error,warning,info "$deb"
echo "lintian passed"
