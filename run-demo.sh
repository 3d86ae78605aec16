#!/bin/bash
# Installs what is needed, builds, and opens the menu program in a window on the demo data.
# LEXI_BUILD_DIR names another build folder (one already configured is built as it is).
set -euo pipefail
cd "$(dirname "$0")"
build="${LEXI_BUILD_DIR:-build}"
scripts/install-deps.sh
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target lexi lexi000 lexi001
LEXI="$(cd "$build" && pwd)/lexi" exec demo/run-menu.sh "$@"
