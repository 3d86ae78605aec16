#!/bin/bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs every one of them
# for SECONDS (default 30), all at once, each from its seed corpus in fuzz/corpus/<target>/.
# What a run learns stays in build-fuzz/corpus/<target>/ for the next run; an input that breaks
# a target is kept in build-fuzz/findings/<target>/. Exits 1 when any target found something.
#
#   scripts/fuzz.sh 14400        # four hours
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
jobs=${JOBS:-$(nproc)}
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXI_FUZZ=ON -DLEXI_SDL=OFF \
    -DLEXI_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_targets >/dev/null

rm -rf build-fuzz/findings
targets=()
for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
for target in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$target" "build-fuzz/findings/$target"
    # -timeout: a single input that takes seconds is a hang; -rss_limit_mb: one that eats memory.
    UBSAN_OPTIONS=halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
        "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target/" \
        "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"build-fuzz/$target.log" 2>&1 &
done
wait || true

findings=0
for target in "${targets[@]}"; do
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/$target.log" | tail -1)
    found=$(find "build-fuzz/findings/$target" -type f | wc -l)
    echo "fuzz: $target: ${runs:-0} executions in $seconds s, $found findings"
    if [ "$found" -gt 0 ]; then
        grep -E "property broken|ERROR|SUMMARY" "build-fuzz/$target.log" | head -5
        findings=$((findings + found))
    fi
done
[ "$findings" -eq 0 ]
