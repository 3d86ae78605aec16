#!/bin/bash
# Installs what is needed, builds, and starts the tutor in a window on the bundled demo user.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target lexi000 lexi001
exec demo/run-tutor.sh "$@"
