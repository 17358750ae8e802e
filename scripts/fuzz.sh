#!/usr/bin/env bash
# Builds the project with clang, libFuzzer and the sanitizers into build-asan/
# (the tests too, which scripts/test.sh then runs there), and fuzzes loading
# and drawing for SECONDS (default 60). An input that fails is written to
# build-asan/; keep each one under tests/data/fuzz/ so CTest replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=build-asan

CC=clang CXX=clang++ scripts/build.sh "$dir" -DHUE_SANITIZE=ON -DHUE_FUZZ=ON -DHUE_BUILD_TESTS=ON
echo "==> making the seed corpus"
corpus=$dir/corpus
rm -rf "$corpus" && mkdir -p "$corpus"
gen=$dir/tools/make_sample_hues
for groups in 0 1 2 3 4; do
  "$gen" "$corpus/groups-$groups.mul" "$groups"
done
head -c 1000 "$corpus/groups-2.mul" >"$corpus/cut-1000.mul"
head -c 2200 "$corpus/groups-4.mul" >"$corpus/cut-2200.mul"

echo "==> fuzzing for $seconds seconds"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
set +e
"$dir"/fuzz/fuzz_hue_file -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$dir"/failed- "$corpus" tests/data/fuzz 2>&1 |
  grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)'
status=${PIPESTATUS[0]}
set -e
exit "$status"
