#!/bin/bash
# Times a whole word list processor run at full capacity on a large real text (the King James
# Bible from Debian's bible-kjv-text package) against `tr -cs 'A-Za-z' '\n' | sort -u` on the
# same words, and prints the ratio. A benchmark, not a test: nothing here passes or fails.
#
#   bench/listproc_bench.sh [build-folder] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
lexi001="$build/lexi001"
[ -x "$lexi001" ] || { echo "no $lexi001: build it first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! command -v bible >/dev/null; then
    echo "needs the bible-kjv-text package: apt-get install -y bible-kjv-text" >&2
    exit 1
fi
# The package keeps the text compressed; its reader prints it, one verse a line.
bible -f Gen1:1-Rev22:21 > "$work/kjv.txt"

# The processor stops reading when its list is full (31,933 words). The lines it reads are the
# "same words" for the comparison: cut by the processor's own delimiters, words of 2 to 36.
capacity=31933
awk -v capacity=$capacity '{
    line = $0
    gsub(/[0-9 ,;:().?!#@$&*+=\/\[\]\\~|`<>{}%_\t"\f\b]/, " ", line)
    n = split(line, w, " ")
    for (i = 1; i <= n; ++i) if (length(w[i]) >= 2 && length(w[i]) <= 36) ++count
    print
    if (count >= capacity) exit
}' "$work/kjv.txt" > "$work/same.txt"

mkdir -p "$work/c"
cp "$work/kjv.txt" "$work/c/KJV.TXT"

now() { date +%s.%N; }

# One whole run: launch check, parsing to capacity, sort, purge, order, the word list file, the
# assignment question (answered N) and the final prompt.
run_processor() {
    rm -f "$work/c/KJV.LST"
    "$lexi001" --headless --clock "2026-01-05 10:00:00" --drive "C=$work/c" \
        --keys 'UNTIL "Y/N" N UNTIL "(Press A Key)" SPACE' \
        --menu-flag -1 --user Bench --program-dir 'C:\' --data-dir 'C:\' \
        --input KJV.TXT --output KJV.LST --option "$1" > /dev/null
}

run_tr_sort() { tr -cs 'A-Za-z' '\n' < "$1" | sort -u > /dev/null; }

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

time_runs() {
    for _ in $(seq "$runs"); do
        local start end
        start=$(now)
        "$@"
        end=$(now)
        echo "$end - $start" | bc -l
    done | median
}

echo "input: $(wc -l < "$work/kjv.txt") lines, $(wc -c < "$work/kjv.txt") bytes;" \
     "the first $(wc -l < "$work/same.txt") lines ($(wc -c < "$work/same.txt") bytes) fill the list"
t_alpha=$(time_runs run_processor 0)
t_input=$(time_runs run_processor 1)
t_shuffle=$(time_runs run_processor 2)
t_tr=$(time_runs run_tr_sort "$work/same.txt")
t_tr_all=$(time_runs run_tr_sort "$work/kjv.txt")

printf 'lexi001, alphabetical (option 0):   %8.3f s\n' "$t_alpha"
printf 'lexi001, input order  (option 1):   %8.3f s\n' "$t_input"
printf 'lexi001, shuffled     (option 2):   %8.3f s\n' "$t_shuffle"
printf 'tr | sort -u, same lines:           %8.3f s\n' "$t_tr"
printf 'tr | sort -u, whole text:           %8.3f s\n' "$t_tr_all"
printf 'ratio lexi001 / tr|sort (option 0): %8.1f\n' "$(echo "$t_alpha / $t_tr" | bc -l)"
printf 'ratio lexi001 / tr|sort (option 1): %8.1f\n' "$(echo "$t_input / $t_tr" | bc -l)"
