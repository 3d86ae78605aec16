#!/bin/bash
# Drives the windowed menu under a virtual X server through the teacher's class screens with a
# class of 30 (the class at a glance, set for several learners, the word list editor) and the
# scores of a learner with Tutor-mode sets, and takes screenshots for a person to look at.
# Needs xvfb-run, xdotool and ImageMagick's import.
#   xvfb-run -a -s "-screen 0 1280x1024x24" tests/menu_e2e/class_xvfb_screens.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-class-screens}")
rm -rf "$out/c"
mkdir -p "$out/c"
python3 - "$out/c" <<'PY'
import sys
folder = sys.argv[1]
names = ["Ava", "Ben Lee", "Chloe", "Dan", "Ella", "Finn", "Grace", "Hugo", "Isla", "Jack",
         "Kai", "Lily", "Max", "Nora", "Oscar", "Pia", "Quinn", "Rosa", "Sam", "Tara", "Uma",
         "Vic", "Will", "Xena", "Yusuf", "Zoe", "Amir", "Bea", "Cole", "Dina"]
open(folder + "/CLASS.TXT", "wb").write(("\r\n".join(names) + "\r\n").encode())
head = "date,time,list,set,mode,word,right_first_time,wrong_answers,refused_letters\r\n"
rows = "".join(f"03-1{d}-2026,09:0{d}:{10 + i:02d},DEMO.LST,{d},Tutor,{w},{'Y' if i % 3 else 'N'},,\r\n"
               for d in range(1, 5) for i, w in enumerate(["cat", "dog", "sun", "hat", "pen"]))
open(folder + "/STORY.TXT", "wb").write(b"The cat sat on the mat. The dog ran in the sun.\r\n")
open(folder + "/AVA.HIS.tmp", "wb").write((head + rows).encode())
PY
export SDL_AUDIODRIVER=dummy
"$build/lexi" --seed --drive "C=$out/c" &
pid=$!
keys() { xdotool key --delay 150 "$@"; }
shot() { sleep 1.5; import -window root "$out/$1.png"; }
sleep 3
# The class list imported, then Ava's history put in place.
keys F3; sleep 1; keys 3; sleep 1
# CLASS.TXT is the first text file.
keys Return; sleep 2; keys Escape; sleep 1
mv "$out/c/AVA.HIS.tmp" "$out/c/AVA.HIS"
keys 5; shot glance
keys Escape; sleep 1
keys 6; sleep 1; keys space space space Down space; shot several
keys Return; sleep 1; keys Down; shot several-field
keys Return; sleep 1; keys Down; shot several-value
keys Return; sleep 1; shot several-question
keys y; shot several-done
keys Escape; sleep 1
keys 7; shot editor-lists
keys Down Down; keys Return; shot editor-list
keys space Down space Down F8; shot editor-marked
keys Escape; sleep 1; keys n; sleep 1; keys Escape; sleep 1; keys Escape; sleep 1
# Ava's scores and chart (a jumps from Amir to her).
keys a Return; sleep 2; keys 4; shot scores
keys Tab; shot chart
keys Escape; sleep 1; keys Escape; sleep 1
keys F10; sleep 1; keys y
wait "$pid" || true
