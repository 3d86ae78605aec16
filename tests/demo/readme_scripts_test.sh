#!/bin/bash
# The README's benchmark and by-hand scripts, each run once on a small scale, so that none of them
# quietly stops working: the figures do not matter here, only that each script runs to its end
# and prints or makes what it says it does.
#
#   tests/demo/readme_scripts_test.sh BUILD_DIR benchmarks|compare|screens|walk
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
kind=$2
cd "$root"
work=$(mktemp -d /tmp/lexi-readme-scripts-XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0

# check NAME LOG PATTERN...: every PATTERN (an extended regular expression) shows in LOG.
check() {
    local name=$1 log=$2
    shift 2
    for pattern in "$@"; do
        if ! grep -Eq "$pattern" "$log"; then
            echo "FAIL $name: no line matching '$pattern'; its output:"
            tail -40 "$log"
            failed=1
            return
        fi
    done
    echo "ok   $name"
}

case $kind in
benchmarks)
    SETTLE_SECONDS=1 MEASURE_SECONDS=1 bench/idle_cpu.sh "$build" >"$work/idle.log" 2>&1
    check "bench/idle_cpu.sh" "$work/idle.log" '^idle CPU: [0-9.]+% of one core'
    bench/wordsrch_compare.sh "$build" 20 >"$work/wordsrch.log" 2>&1
    check "bench/wordsrch_compare.sh" "$work/wordsrch.log" '^ratio: the tutor builder is [0-9.]+ times'
    bench/goals.sh "$build" 1 >"$work/goals.log" 2>&1
    check "bench/goals.sh" "$work/goals.log" 'goal' 'import of a class list of 1,000 names' \
        '440,000 history lines, peak'
    ;;
compare)
    # One build against itself: the capture of a few whole-program runs must come out the same.
    LEXI_COMPARE_TESTS='MenuClass.TheClassAtAGlance|PuzzlePdfTest.TwoLearners' \
        scripts/compare-runs.sh "$build" "$build" "$work/compare" >"$work/compare.log" 2>&1
    check "scripts/compare-runs.sh" "$work/compare.log" '^runs captured: 2 tests before, 2 after' \
        '^byte for byte the same'
    ;;
screens)
    xvfb-run -a -s "-screen 0 1280x1024x24" tests/menu_e2e/class_xvfb_screens.sh "$build" \
        "$work/class" >"$work/class.log" 2>&1
    ls "$work/class" >>"$work/class.log" 2>&1
    check "tests/menu_e2e/class_xvfb_screens.sh" "$work/class.log" '^glance\.png$' \
        '^several-done\.png$' '^editor-list\.png$' '^chart\.png$'
    ;;
walk)
    xvfb-run -a -s "-screen 0 1280x1024x24" tests/menu_e2e/teacher_walk_xvfb.sh "$build" \
        "$work/walk" >"$work/walk.log" 2>&1
    echo "status $?" >>"$work/walk.log"
    ls "$work/walk" >>"$work/walk.log" 2>&1
    check "tests/menu_e2e/teacher_walk_xvfb.sh" "$work/walk.log" '^status 0$' '\.png$'
    ;;
*)
    echo "usage: $0 BUILD_DIR benchmarks|compare|screens|walk" >&2
    exit 2
    ;;
esac
exit $failed
