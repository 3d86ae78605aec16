#!/bin/bash
# Monkey soak: random key scripts typed into the real programs, headless, each run on a fresh
# copy of a learner's drive (records, word lists, scores, problem words, a puzzle page, a text).
# A run passes when the program ends by itself or by its stuck script (status 0, 1 or 3), the
# sanitizers said nothing, and every file of the drive is whole: the same bytes, or a complete
# new version of its kind (a record of 1,024 bytes, scores and problem words that only grew by
# whole records and lines, word lists and puzzle pages that end with their last page, settings
# that end with their line end), or moved whole into a folder of the drive (a removed learner).
#
#   scripts/monkey.sh RUNS PROGRAM...   e.g. scripts/monkey.sh 100 build-asan/lexi000 build-asan/lexi001 build-asan/lexi
#   MONKEY_SEED=N fixes the first run's seed; a failing run prints its seed and keeps its folder.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
drive_template="$here/fuzz/monkey/drive"

keys=(ENTER ENTER ENTER ENTER ESC SPACE SPACE UP DOWN LEFT RIGHT PGUP PGDN HOME END INS DEL BKSP
      TAB SHIFT-TAB CTRL-END CTRL-LEFT CTRL-RIGHT F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 y n Y N 1 1 2 3 0 9 a e
      t x , '"cat"' '"the dog"' '"ice cream"')

# The tutor's way into a drill, so that half of its runs begin where the most is written.
into_a_drill='UNTIL "(Press A Key)" ENTER UNTIL "Choose from" WAIT 40 1 ENTER UNTIL "ENTER=Accept" WAIT 10 '

# One random script from the seed: mostly keys, now and then a pause.
make_script() {
    RANDOM=$1
    local n=$((20 + RANDOM % 180)) script="" k
    [ "$2" = lexi000 ] && ((RANDOM % 2)) && script=$into_a_drill
    for ((k = 0; k < n; k++)); do
        if ((RANDOM % 100 < 8)); then
            script+="WAIT $((RANDOM % 60)) "
        else
            script+="${keys[RANDOM % ${#keys[@]}]} "
        fi
    done
    echo "$script"
}

# Whether `after` is a whole version of `before` (a file of the drive's kind named `name`).
whole() {
    local name=$1 before=$2 after=$3 moved
    if [ ! -e "$after" ]; then
        # The menu's removal of a learner moves the learner's files into a folder of the drive.
        moved=$(find "$(dirname "$after")" -mindepth 2 -name "$name" -print -quit)
        [ -n "$moved" ] || return 1
        after=$moved
    fi
    cmp -s "$before" "$after" && return 0
    local old_size new_size
    old_size=$(stat -c %s "$before")
    new_size=$(stat -c %s "$after")
    case "${name^^}" in
        *.CFG) [ "$new_size" -eq 1024 ] ;;
        *.DAT) [ "$new_size" -ge "$old_size" ] && cmp -s -n "$old_size" "$before" "$after" &&
                   [ $(((new_size - old_size) % 105)) -eq 0 ] ;;
        *.ERR) [ "$new_size" -ge "$old_size" ] && cmp -s -n "$old_size" "$before" "$after" &&
                   [ "$(tail -c 2 "$after" | od -An -c | tr -d ' ')" = '\r\n' ] ;;
        *.INI) [ "$new_size" -eq 0 ] || [ "$(tail -c 2 "$after" | od -An -c | tr -d ' ')" = '\r\n' ] ;;
        *.LST | *.[0-9] | *.[0-9][0-9] | *.[0-9][0-9][0-9])
            [ "$(tail -c 3 "$after" | od -An -c | tr -d ' ')" = '\f\r\n' ] ;;
        *) return 1 ;;
    esac
}

# One run: program, seed. Prints nothing when it passed, a line saying why when not.
one_run() {
    local program=$1 seed=$2
    local folder script user status=0
    folder=$(mktemp -d "${TMPDIR:-/tmp}/lexi-monkey-XXXXXX")
    mkdir "$folder/c" "$folder/before"
    # The learner's files, and the demo's word list and story as the lists and the text.
    cp -p "$drive_template"/* "$folder/c/"
    cp -p "$here/demo/DEMO.LST" "$folder/c/WORDS.LST"
    cp -p "$here/demo/DEMO.LST" "$folder/c/OLD.LST"
    cp -p "$here/demo/sample.txt" "$folder/c/SAMPLE.TXT"
    cp -p "$folder/c"/* "$folder/before/"
    script=$(make_script "$seed" "$(basename "$program")")
    user=Ann
    ((seed % 3 == 0)) && user=Bo
    local launch=(--menu-flag -1 --user "$user" --program-dir 'C:\' --data-dir 'C:\')
    case "$(basename "$program")" in
        lexi) launch=(--program-dir 'C:\' --data-dir 'C:\') ;;
        lexi001) local output=NEW.LST
                 ((seed % 2 == 0)) && output=OLD.LST
                 launch+=(--input SAMPLE.TXT --output "$output" --option $((seed % 4))) ;;
    esac
    (cd "$folder" && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$program" --headless --clock "2026-01-05 10:00:00" --keys "$script" --drive "C=$folder/c" \
        "${launch[@]}" >"$folder/stdout" 2>"$folder/stderr") || status=$?
    local why=""
    case $status in 0 | 1 | 3) ;; *) why="status $status" ;; esac
    if grep -qE "AddressSanitizer|runtime error|LeakSanitizer" "$folder/stderr"; then
        why+="${why:+, }a sanitizer report"
    fi
    local file name
    for file in "$folder/before"/*; do
        name=$(basename "$file")
        whole "$name" "$file" "$folder/c/$name" || why+="${why:+, }$name not whole"
    done
    if [ -n "$why" ]; then
        printf '%s\n' "$script" >"$folder/keys"
        echo "FINDING $(basename "$program") seed $seed: $why (kept in $folder)"
    else
        rm -rf "$folder"
    fi
}

if [ "${1:-}" = "--one" ]; then
    one_run "$2" "$3"
    exit 0
fi

runs=${1:?runs}
shift
[ $# -gt 0 ] || { echo "usage: $0 RUNS PROGRAM..." >&2; exit 2; }
first_seed=${MONKEY_SEED:-$((RANDOM * 32768 + RANDOM))}
findings=0
for program in "$@"; do
    program=$(realpath "$program")
    [ -x "$program" ] || { echo "no program $program" >&2; exit 2; }
    report=$(seq "$first_seed" $((first_seed + runs - 1)) |
             xargs -P "$(nproc)" -I{} "$0" --one "$program" {})
    count=0
    [ -n "$report" ] && { echo "$report"; count=$(grep -c FINDING <<<"$report"); }
    echo "monkey: $runs runs of $(basename "$program") from seed $first_seed: $count findings"
    findings=$((findings + count))
done
[ "$findings" -eq 0 ]
