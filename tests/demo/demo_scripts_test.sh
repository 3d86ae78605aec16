#!/bin/bash
# The README's demo commands as a new user types them, each on a fresh copy of the demo folder:
# ./run-demo.sh and demo/run-menu.sh headless to the learner picker with the demo learner in it,
# demo/run-listproc.sh assigning the sample list, and (with --window, under Xvfb) demo/run-menu.sh
# in a real window and demo/xvfb-menu-screenshots.sh.
#   demo_scripts_test.sh BUILD_DIR [--window]
set -euo pipefail
build=$(realpath "${1:?build folder}")
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export XDG_CONFIG_HOME=$work/config SDL_AUDIODRIVER=dummy
clock=(--clock "2026-03-02 09:00:00")
to_picker=(--keys 'UNTIL "Who is practising" SNAP ESC Y')

# The screen of the picker must name the demo learner and the new folder must be filled.
check_picker() {  # screen-text run-folder what
    grep -q "Who is practising today?" "$1" || fail "$3: no learner picker"
    grep -qE "║ +Demo +DEMO\.LST" "$1" || fail "$3: the demo learner is not listed"
    for file in DEMO.CFG DEMO.LST DEFAULT.CFG DOLCH1.LST; do
        [ -f "$2/$file" ] || fail "$3: $file was not put in the demo folder"
    done
}

if [ "${2:-}" != --window ]; then
    # The first command of the README (its build is a no-op here: the binaries are built).
    LEXI_BUILD_DIR=$build LEXI_DEMO_RUN=$work/first "$root/run-demo.sh" --headless "${clock[@]}" \
        "${to_picker[@]}" --screen-text "$work/first.txt" || fail "run-demo.sh ended with $?"
    check_picker "$work/first.txt" "$work/first" "run-demo.sh"

    LEXI=$build/lexi LEXI_DEMO_RUN=$work/menu "$root/demo/run-menu.sh" --headless "${clock[@]}" \
        "${to_picker[@]}" --screen-text "$work/menu.txt" || fail "run-menu.sh ended with $?"
    check_picker "$work/menu.txt" "$work/menu" "run-menu.sh"
    # A second start keeps what the first made and what the learner changed.
    printf 'X' >>"$work/menu/DOLCH1.LST"
    LEXI=$build/lexi LEXI_DEMO_RUN=$work/menu "$root/demo/run-menu.sh" --headless "${clock[@]}" \
        "${to_picker[@]}" --screen-text "$work/again.txt" || fail "run-menu.sh again ended with $?"
    [ "$(tail -c 1 "$work/menu/DOLCH1.LST")" = X ] || fail "a second start replaced a list"

    LEXI001=$build/lexi001 LEXI000=$build/lexi000 LEXI_DEMO_RUN=$work/lists \
        "$root/demo/run-listproc.sh" --headless "${clock[@]}" \
        --keys 'UNTIL "Y/N" Y UNTIL "(Press A Key)" SPACE' --screen-text "$work/lists.txt" ||
        fail "run-listproc.sh ended with $?"
    [ -s "$work/lists/SAMPLE.LST" ] || fail "run-listproc.sh made no SAMPLE.LST"
    [ "$(dd if="$work/lists/DEMO.CFG" bs=1 skip=60 count=12 status=none)" = "SAMPLE.LST  " ] ||
        fail "run-listproc.sh did not assign SAMPLE.LST to the demo learner"
    echo "demo scripts: all passed"
    exit 0
fi

# In a real window: the window of demo/run-menu.sh appears with the program's name in its title.
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "no Xvfb: skipped"; exit 77; }
cat >"$work/window.sh" <<'SH'
#!/bin/bash
set -euo pipefail
LEXI=$1/lexi LEXI_DEMO_RUN=$2/window "$3/demo/run-menu.sh" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name 'LEXIVANT' | head -1)
[ -n "$window" ] || { echo "FAIL: run-menu.sh opened no window"; exit 1; }
kill -0 $pid || { echo "FAIL: run-menu.sh ended"; exit 1; }
echo "window $window: $(xdotool getwindowname "$window")"
SH
xvfb-run -a -s "-screen 0 1280x960x24" bash "$work/window.sh" "$build" "$work" "$root" ||
    fail "demo/run-menu.sh in a window"

xvfb-run -a -s "-screen 0 1280x960x24" "$root/demo/xvfb-menu-screenshots.sh" "$work/shots" \
    "$build/lexi" || fail "demo/xvfb-menu-screenshots.sh"
for shot in picker learner-menu settings score-chart tutor back-in-menu; do
    [ -s "$work/shots/$shot.png" ] || fail "xvfb-menu-screenshots.sh took no $shot.png"
done
echo "demo scripts in a window: all passed"
