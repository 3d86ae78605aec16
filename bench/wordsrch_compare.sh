#!/bin/bash
# Times the tutor's word search grid builder against the npm package @blex41/word-search on the
# same 20 words in an 18 x 18 grid, and prints how many times faster the builder is.
#
#   bench/wordsrch_compare.sh [BUILD_DIR] [BUILDS]
# The npm package goes to a folder outside the repository ($WORDSRCH_NODE_DIR, by default
# /tmp/lexi-wordsrch-bench); it needs Node.js and npm.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
builds="${2:-2000}"
node_dir="${WORDSRCH_NODE_DIR:-/tmp/lexi-wordsrch-bench}"

cmake --build "$build" --target wordsrch_bench >/dev/null
if [ ! -d "$node_dir/node_modules/@blex41/word-search" ]; then
    mkdir -p "$node_dir"
    (cd "$node_dir" && npm install --silent --no-save @blex41/word-search >/dev/null)
fi

ours=$("$build/bench/wordsrch_bench" bench/wordsrch_words.txt "$builds")
theirs=$(NODE_PATH="$node_dir/node_modules" node bench/wordsrch_bench.js bench/wordsrch_words.txt "$builds")
echo "$ours"
echo "$theirs"
per_build() { sed -E 's/.* ([0-9.]+) us per build.*/\1/'; }
awk -v a="$(echo "$ours" | per_build)" -v b="$(echo "$theirs" | per_build)" \
    'BEGIN { printf "ratio: the tutor builder is %.1f times as fast\n", b / a }'
