#!/bin/bash
# Turns the bundled story demo/sample.txt into a word list for the demo learner "Demo" with the
# word list processor, started as the menu program would start it, in a window (or headless,
# when --headless and its options are added). demo/run/ stands for drive C: the story is copied
# there as SAMPLE.TXT and the word list is written there as SAMPLE.LST; answering Y to the
# question at the end makes it the learner's list, which demo/run-tutor.sh then drills.
#
#   demo/run-listproc.sh                   a window
#   demo/run-listproc.sh --headless --keys 'UNTIL "Y/N" Y UNTIL "(Press A Key)" SPACE' \
#       --screen-text /tmp/listproc.txt
#   demo/run-listproc.sh --option 0        alphabetical order (1, the default here: story order;
#                                          2: shuffled)
#
# LEXI001 names another processor binary.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
run="${LEXI_DEMO_RUN:-$here/run}"
processor="${LEXI001:-$root/build/lexi001}"

mkdir -p "$run"
cp "$here/sample.txt" "$run/SAMPLE.TXT"
# The processor replaces an existing list only after asking; a fresh demo run need not ask.
rm -f "$run/SAMPLE.LST"

# The learner's record is made by demo/run-tutor.sh when it is missing; let it make the record
# and start nothing (true in place of the tutor), so that both scripts share one record.
if [ ! -f "$run/DEMO.CFG" ]; then
    LEXI_DEMO_RUN="$run" LEXI000=/bin/true "$here/run-tutor.sh"
fi

if [ ! -x "$processor" ]; then
    echo "run-listproc.sh: $processor is not built yet (see the README)" >&2
    exit 1
fi
exec "$processor" --menu-flag -1 --user Demo --program-dir 'C:\' --data-dir 'C:\' \
    --input SAMPLE.TXT --output SAMPLE.LST --option 1 --drive "C=$run" "$@"
