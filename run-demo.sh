#!/bin/bash
# Installs what is needed, builds, and opens the menu program in a window on the demo data.
# LEXI_BUILD_DIR names a build folder that is already set up (as the tests' own): it is built as it
# is, and nothing is installed.
set -euo pipefail
cd "$(dirname "$0")"
build="${LEXI_BUILD_DIR:-build}"
if [ -z "${LEXI_BUILD_DIR:-}" ]; then
    scripts/install-deps.sh
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target lexi lexi000 lexi001
LEXI="$(cd "$build" && pwd)/lexi" exec demo/run-menu.sh "$@"
