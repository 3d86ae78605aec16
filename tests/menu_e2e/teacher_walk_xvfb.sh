#!/bin/bash
# Walks the windowed menu under a virtual X server as a teacher and two children would on a
# first day, in a fresh data folder ($XDG_DATA_HOME of its own): the PIN set, a class of 30 from
# a UTF-8 spreadsheet export with accented names (found through "Other folder..."), the class at a
# glance, Test mode and a word list set for several learners, a new list pasted from the real X
# clipboard, a story's list trimmed with F4, a worksheet PDF; then a Tutor-mode and a Test-mode set,
# a puzzle PDF per learner, the scores and chart; then the class at a glance and both printouts.
# It takes a screenshot at every step for a person to look at (and renders the PDFs); it checks
# only that the files a teacher expects are there. The tests run it once, alone (minutes).
# Needs xvfb-run, xdotool, ImageMagick's import, pdftoppm, and gcc with SDL2's headers for the
# clipboard (without them the list is typed instead of pasted).
#   xvfb-run -a -s "-screen 0 1280x1024x24" tests/menu_e2e/teacher_walk_xvfb.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-teacher-walk}")
rm -rf "$out"
mkdir -p "$out/home/Documents" "$out/xdg" "$out/cfg"
export HOME="$out/home" XDG_DATA_HOME="$out/xdg" XDG_CONFIG_HOME="$out/cfg"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
data="$out/xdg/lexivant"

python3 - "$out/home/Documents" <<'PY'
import sys
names = ["Zoë Martin", "José García", "Liam O'Brien", "Nguyễn Văn An", "Ava Smith", "Ben Lee",
         "Chloé Dubois", "Dan Brown", "Ella Jones", "Finn Murphy", "Grace Kelly", "Hugo Müller",
         "Isla Ross", "Jack Taylor", "Kai Chen", "Lily Evans", "Max Power", "Nora Quinn",
         "Oscar Wilde", "Pia Søndergaard", "Quinn Hughes", "Rosa Parks", "Sam Patel", "Tara Singh",
         "Uma Thurman", "Vic Reeves", "Will Turner", "Xena Ward", "Yusuf Ali", "Renée O'Neil"]
rows = ["first,last,class"] + [",".join(n.split(" ", 1) + ["3B"]) for n in names]
open(sys.argv[1] + "/class3b.csv", "w", encoding="utf-8").write("\r\n".join(rows) + "\r\n")
open(sys.argv[1] + "/foxcrow.txt", "w", encoding="utf-8").write(
    "The Fox and the Crow\r\n\r\nA crow found a piece of cheese and flew up into a tall tree. "
    "A hungry fox saw her and said, \u201cWhat a beautiful bird you are!\u201d The crow was "
    "pleased. She opened her beak to sing, and the cheese fell down.\r\n")
PY
printf 'because\nfriend\nthrough\nthought\nenough\r\nbeautiful\ndifferent\nimportant\nsurprise\n'\
'believe\nwhether\nweather\nquestion\nanswer\nfavourite\n' >"$out/paste.txt"

# A small owner of the X clipboard, as a desktop program that copied the words would be.
clip_pid=
if gcc -x c - -o "$out/setclip" $(sdl2-config --cflags --libs) 2>/dev/null <<'C'; then
#include <SDL2/SDL.h>
#include <stdio.h>
#include <stdlib.h>
int main(int argc, char** argv) {
    static char text[65536];
    FILE* f = fopen(argv[1], "rb");
    if (!f) return 2;
    text[fread(text, 1, sizeof text - 1, f)] = 0;
    fclose(f);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("clip", 0, 0, 10, 10, SDL_WINDOW_HIDDEN);
    if (!w || SDL_SetClipboardText(text) != 0) return 1;
    Uint32 end = SDL_GetTicks() + (Uint32)atoi(argv[2]) * 1000;
    while (SDL_GetTicks() < end) { SDL_Event e; while (SDL_PollEvent(&e)) {} SDL_Delay(20); }
    return 0;
}
C
    "$out/setclip" "$out/paste.txt" 900 &
    clip_pid=$!
fi

n=0
keys() { xdotool key --delay 200 "$@"; sleep 1; }
type() { xdotool type --delay 120 "$1"; sleep 0.5; }
shot() {
    sleep 1.2
    n=$((n + 1))
    import -window root "$out/$(printf %02d $n)-$1.png"
}
run_lexi() {
    "$build/lexi" &
    lexi_pid=$!
    sleep 3
}

# 1. The teacher.
run_lexi
shot picker-empty
keys F3; shot teacher
keys 1; type 4321; keys Return; type 4321; keys Return; shot pin-set
keys space 3; shot import-which
# A letter jumps in any list: d to Documents\, c to the class list.
keys Return; shot other-folder
keys d Return; shot documents
keys c Return; sleep 1; shot imported
keys Escape 5; shot glance
keys Escape 6; keys space space space Return; shot several-field
keys Down Return; shot several-mode
keys Down Return; shot several-question
keys y; shot several-done
keys Escape 6; keys a Return Return; shot several-lists
keys Down Down Down Down Down Return; keys y; shot several-lists-done
keys Escape 7; shot editor-lists
keys Return; type week12; keys Return; type "Spellings for week 12"; keys Return
shot editor-words
if [ -n "$clip_pid" ]; then keys ctrl+v; else type "because friend through thought enough"; keys Return; fi
shot editor-pasted
keys Return; shot editor-list
keys Escape y; shot editor-saved
keys space Escape Escape; shot picker-class
# The story's list through a learner's menu and the processor.
keys Return 3 Return d Return f Return; sleep 2; keys Return; sleep 1; keys Return
sleep 4; shot processor
keys n; sleep 3; keys Escape; sleep 2; shot learner-menu
keys Escape F3; type 4321; keys Return; sleep 2; keys 7 End Up Up Return; shot editor-story
keys Down space Down Down space; keys F4; shot editor-keep
keys y; shot editor-trimmed
keys Escape y; shot editor-story-saved
keys space Escape Escape Return 6 1 Return; sleep 2; keys Return; sleep 3; shot worksheet-made
keys x; shot worksheets-again
keys Escape Escape

# 2. Dan (Tutor mode) practises set 1 and makes a puzzle (F5); Ava (Test mode) set 2.
keys d Return 1; sleep 4; keys space; sleep 3; type 1; keys Return; sleep 3; shot tutor-set
keys F5; sleep 4; keys Return; sleep 4; shot tutor-puzzle
keys space; sleep 3; keys Return; sleep 4
keys space; sleep 1.5; type and; keys Return; sleep 3
for w in away big blue can come down find for funny; do
    keys space; sleep 2; keys space; sleep 1.5; type "$w"; keys Return; sleep 3
done
shot tutor-done
keys space; sleep 3; keys space; sleep 3; keys x; sleep 3; keys F10; sleep 2; keys y; sleep 4
shot dan-menu
keys 4; shot dan-scores
keys Tab; shot dan-chart
keys Tab Escape Escape; sleep 1
keys Home Return 1; sleep 4; keys space; sleep 3; type 2; keys Return; sleep 2; keys Return; sleep 1
for w in go help here in is it jump little look make; do
    keys space; sleep 2.5; type "$w"; keys Return; sleep 3; keys space; sleep 1.5
done
shot test-done
keys space; sleep 3; shot test-end
keys x; sleep 3
keys F10; sleep 2; keys y; sleep 4; shot ava-menu
keys 4; shot ava-scores
keys Tab Escape Escape

# 3. The teacher again.
keys F3; type 4321; keys Return; sleep 2; keys 5; shot glance-after
keys Escape Escape F10 y
wait "$lexi_pid" || true
if [ -n "$clip_pid" ]; then kill "$clip_pid" 2>/dev/null || true; fi

"$build/lexi" --print class --out "$out/class.pdf"
"$build/lexi" --print scores --out "$out/scores.csv"
for pdf in "$out/class.pdf" "$data"/*.pdf "$data"/*/*.PDF; do
    [ -f "$pdf" ] || continue
    page=$(basename "$pdf")
    pdftoppm -r 50 -png "$pdf" "$out/pdf-$(basename "$(dirname "$pdf")")-${page%.*}"
done
# What the teacher made: the two lists, a worksheet, Dan's puzzle PDF in his own folder.
ls "$data"/WEEK12.LST "$data"/FOXCROW.LST "$data"/AVASMITH-word-search-set1.pdf \
    "$data"/DANBROWN/DOLCHPP1.PDF >/dev/null
cat "$out/scores.csv"
echo "screenshots and pages in $out"
