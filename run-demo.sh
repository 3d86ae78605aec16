#!/bin/bash
# Installs what is needed, builds, and opens the menu program in a window on the demo data.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target lexi lexi000 lexi001
exec demo/run-menu.sh "$@"
