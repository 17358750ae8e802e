#!/usr/bin/env bash
# Builds the fuzz target with clang, libFuzzer and the sanitizers, and fuzzes
# loading and drawing for SECONDS (default 60). Inputs that fail are written to
# build-fuzz/; keep each one under tests/data/fuzz/ so CTest replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

CC=clang CXX=clang++ scripts/build.sh build-fuzz -DHUE_FUZZ=ON -DHUE_SANITIZE=ON -DHUE_BUILD_TESTS=OFF
echo "==> making the seed corpus"
corpus=build-fuzz/corpus
rm -rf "$corpus" && mkdir -p "$corpus"
gen=build-fuzz/tools/make_sample_hues
for groups in 0 1 2 3 4; do
  "$gen" "$corpus/groups-$groups.mul" "$groups"
done
head -c 1000 "$corpus/groups-2.mul" >"$corpus/cut-1000.mul"
head -c 2200 "$corpus/groups-4.mul" >"$corpus/cut-2200.mul"

echo "==> fuzzing for $seconds seconds"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
set +e
build-fuzz/fuzz/fuzz_hue_file -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  -artifact_prefix=build-fuzz/failed- "$corpus" tests/data/fuzz 2>&1 |
  grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)'
status=${PIPESTATUS[0]}
set -e
exit "$status"
