#!/usr/bin/env bash
# Builds the .deb with scripts/package.sh, a Release build without the tests,
# in the folder given, which is kept between runs so that only what changed is
# built again, and runs Debian's package checker on it: any error, warning or
# informational tag fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1

"$root/scripts/package.sh" "$build"
deb=$(ls "$build"/hueviewer_*.deb)
echo "==> lintian $(basename "$deb")"
lintian -I --fail-on error,warning,info "$deb"
echo "lintian passed"
