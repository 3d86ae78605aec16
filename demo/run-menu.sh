#!/bin/bash
# Opens the menu program on the demo data, in a window (or headless, when --headless and its
# options are added). demo/run/ stands for drive C: the demo learner "Demo" (DEMO.CFG, made by
# demo/run-tutor.sh when missing), the demo list, and on the first run the settings for new
# learners (DEFAULT.CFG) and the bundled word lists. From the menu the tutor and the processor
# run in the same window.
#
#   demo/run-menu.sh                       a window
#   demo/run-menu.sh --headless --keys 'ENTER SNAP ESC ESC Y' --screen-text /tmp/menu.txt
#
# LEXI names another menu binary.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
run="${LEXI_DEMO_RUN:-$here/run}"
lexi="${LEXI:-$root/build/lexi}"

mkdir -p "$run"
if [ ! -f "$run/DEMO.CFG" ]; then
    LEXI_DEMO_RUN="$run" LEXI000=/bin/true "$here/run-tutor.sh"
fi
if [ ! -x "$lexi" ]; then
    echo "run-menu.sh: $lexi is not built yet (see the README)" >&2
    exit 1
fi
# --seed puts in what a new data folder gets, where it is missing.
exec "$lexi" --drive "C=$run" "$@" --seed
