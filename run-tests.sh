#!/bin/bash
# Checks the layout of the code, builds everything twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds; then the fuzz targets and the
# monkey soak.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/check-format.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLEXI_SANITIZE=ON -DLEXI_SDL=OFF >/dev/null
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
(cd build && ctest --output-on-failure -j"$jobs")
(cd build-asan && ctest --output-on-failure -j"$jobs")
# The browser edition, built with Emscripten and tried in chromium against the plain build.
LEXI_WEB_JOBS=$jobs scripts/test-web.sh build
# Every fuzz target for 30 seconds, all at once, and 100 random key scripts through each program
# of the sanitizer build (README, "Fuzzing and the monkey soak", for runs of hours).
scripts/fuzz.sh 30
scripts/monkey.sh 100 build-asan/lexi000 build-asan/lexi001 build-asan/lexi
