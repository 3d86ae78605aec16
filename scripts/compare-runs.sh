#!/bin/bash
# Runs the tests of two build folders with LEXI_CAPTURE_DIR set and compares, byte for byte,
# everything their whole-program runs left behind: screen text, screenshots, sound logs and the
# files of the drive. A PIN hash has a fresh salt every run and is the one line left out.
#   scripts/compare-runs.sh OLD-BUILD NEW-BUILD [CAPTURE-FOLDER]
# LEXI_COMPARE_TESTS: a ctest -R pattern, to compare only those tests (all by default).
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OLD-BUILD NEW-BUILD [CAPTURE-FOLDER]" >&2; exit 2; }
old=$(realpath "$1") new=$(realpath "$2")
out=${3:-$(mktemp -d /tmp/lexi-compare-XXXXXX)}
mkdir -p "$out"
for side in old new; do
    build=$old
    [ $side = new ] && build=$new
    rm -rf "${out:?}/$side"
    (cd "$build" && LEXI_CAPTURE_DIR="$out/$side" ctest -j4 -R "${LEXI_COMPARE_TESTS:-.}" \
        >"$out/$side-ctest.log" 2>&1) ||
        echo "$side: some tests fail, see $out/$side-ctest.log"
done
echo "runs captured: $(ls "$out/old" | wc -l) tests before, $(ls "$out/new" | wc -l) after"
if diff -r -I '^pin_hash=' "$out/old" "$out/new" >"$out/diff.txt"; then
    echo "byte for byte the same ($out)"
else
    echo "they differ: $out/diff.txt"
    head -40 "$out/diff.txt"
    exit 1
fi
