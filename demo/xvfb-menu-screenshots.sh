#!/bin/bash
# Screenshots of the menu program in a real window under Xvfb: the learner picker, a learner's
# menu, the settings and the score chart, and a check that the one window stays open while the
# tutor runs in it and the menu comes back: the X window of the picker is the window of the
# tutor's screen and of the menu afterwards.
#   xvfb-run -a -s "-screen 0 1280x960x24" demo/xvfb-menu-screenshots.sh OUT_DIR [LEXI]
set -euo pipefail
out="${1:?output folder}"
here="$(cd "$(dirname "$0")" && pwd)"
lexi="${2:-$(dirname "$here")/build/lexi}"
run="$(mktemp -d)"
trap 'rm -rf "$run"' EXIT
mkdir -p "$out"
cp "$here/DEMO.LST" "$run/DEMO.LST"
# Two learners and a few sets in Test mode, so that the chart has points.
"$lexi" --headless --drive "C=$run" --keys 'F2 "Ben" ENTER F2 "Ann" ENTER ESC Y' >/dev/null
score() {  # date percent grade set
    printf '%-25s%-24s%-8s%-3s%s%s%-3s%-2s%-5s' Ben DEMO.LST "2 to 12" "$4" "10:42 A.M." "$1" "$2" "$3" 10
    head -c 15 /dev/zero
}
{ score 03-09-2026 60 D 1; score 03-10-2026 70 C 2; score 03-11-2026 90 A 3; score 03-12-2026 80 B 4
  score 03-13-2026 100 A+ 5; } >"$run/BEN.DAT"

SDL_AUDIODRIVER=dummy "$lexi" --drive "C=$run" &
pid=$!
window() { xdotool search --sync --pid "$pid" --onlyvisible --class "" 2>/dev/null | head -1; }
sleep 3
first_window="$(window)"
import -window root "$out/picker.png"
xdotool key Down Return
sleep 1
import -window root "$out/learner-menu.png"
xdotool type 7
sleep 1
import -window root "$out/settings.png"
xdotool key Escape
sleep 0.5
xdotool type 4
sleep 0.5
xdotool key Tab
sleep 1
import -window root "$out/score-chart.png"
xdotool key Escape
sleep 0.5
# The tutor in the same window: its loading screen, then F10 Y back to the menu.
xdotool type 1
sleep 6
tutor_window="$(window)"
import -window root "$out/tutor.png"
xdotool key Return
sleep 6
xdotool key F10
sleep 1
xdotool type y
sleep 4
back_window="$(window)"
import -window root "$out/back-in-menu.png"
xdotool key Escape
sleep 0.5
xdotool key Escape
sleep 0.5
xdotool type y
wait "$pid"
echo "window: picker $first_window, tutor $tutor_window, menu again $back_window"
[ -n "$first_window" ] && [ "$first_window" = "$tutor_window" ] && [ "$tutor_window" = "$back_window" ]
