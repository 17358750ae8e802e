#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first a plain build,
# then a clang build with the sanitizers that fuzzes for 45 seconds and runs the
# whole suite again under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/build.sh build -DHUE_BUILD_TESTS=ON
echo "==> running the tests"
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 300

scripts/fuzz.sh 45

echo "==> running the tests under the sanitizers"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The package tests only repeat the plain build's; they check files, not code.
ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --timeout 600 -E '^(deb_package|lintian_package)$'
