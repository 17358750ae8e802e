#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first a plain build,
# then a short fuzzing run, then the whole suite again under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/build.sh build -DHUE_BUILD_TESTS=ON
echo "==> running the tests"
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 300

scripts/build.sh build-asan -DHUE_BUILD_TESTS=ON -DHUE_SANITIZE=ON
echo "==> running the tests under the sanitizers"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
# The package test only repeats the plain build's; it checks files, not code.
ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --timeout 600 -E '^deb_package$'
