#!/bin/bash
# The window under a bare X server (no window manager, so nobody grants the full screen): F11
# twice, and after each the whole picture must be inside the window, as large as the window
# allows and the same as the headless run draws it. Compared from screenshots of the screen.
#   fullscreen_xvfb_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "${1:-build}")
if ! command -v Xvfb >/dev/null || ! command -v xvfb-run >/dev/null; then
    echo "Xvfb is not installed: skipped"
    exit 77
fi
for tool in xdotool xwininfo import convert compare; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

# The learner picker of a fresh data folder, first as the headless run draws it.
XDG_DATA_HOME=$work/ref-data XDG_CONFIG_HOME=$work/ref-config \
    "$build/lexi" --headless --keys "WAIT 10" --screenshot "$work/ref.png" || true
[ -f "$work/ref.png" ] || { echo "the headless run drew no screen"; exit 1; }

cat > "$work/in-x.sh" <<'SH'
#!/bin/bash
set -euo pipefail
build=$1 work=$2
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config SDL_AUDIODRIVER=dummy
"$build/lexi" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name 'LEXIVANT' | head -1)
shot() {  # the window's picture, cut out of the whole screen
    sleep 1.5
    read -r x y w h < <(xwininfo -id "$window" |
        awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')
    import -window root "$work/screen-$1.png"
    convert "$work/screen-$1.png" -crop "${w}x${h}+${x}+${y}" +repage "$work/window-$1.png"
    echo "$w $h" > "$work/size-$1"
}
shot window
for state in full restored; do
    xdotool windowfocus --sync "$window"
    xdotool key F11
    shot "$state"
done
SH
chmod +x "$work/in-x.sh"
xvfb-run -a -s "-screen 0 1024x768x24" "$work/in-x.sh" "$build" "$work"

convert "$work/ref.png" -filter box -resize '160x100!' "$work/ref-small.png"
status=0
for state in window full restored; do
    read -r w h < "$work/size-$state"
    # The picture is what is not the black of the bars; a black border makes sure trim takes
    # the bars away and nothing else.
    geometry=$(convert "$work/window-$state.png" -bordercolor black -border 1 -trim -format '%w %h %X %Y' info:)
    read -r pw ph px py <<< "$geometry"
    px=${px#+}; py=${py#+}
    # Shown 4:3 and filling the window one way or the other.
    if (( pw * 3 - ph * 4 > 8 || ph * 4 - pw * 3 > 8 )) || (( pw < w - 3 && ph < h - 3 )); then
        echo "$state: picture ${pw}x${ph} in a window ${w}x${h} is not the whole 4:3 picture"
        status=1
        continue
    fi
    # Both as averages of small blocks: the scalers' edges and dithered shades even out, a
    # cropped or shifted picture stays far off.
    convert "$work/window-$state.png" -bordercolor black -border 1 -trim +repage \
        -filter box -resize '160x100!' "$work/picture-$state.png"
    difference=$( (compare -metric RMSE "$work/picture-$state.png" "$work/ref-small.png" null: 2>&1 || true) |
        sed 's/.*(\(.*\))/\1/')
    if awk -v d="$difference" 'BEGIN { exit !(d > 0.04) }'; then
        echo "$state: the picture is not the screen the headless run shows (RMSE $difference)"
        status=1
    fi
    echo "$state: window ${w}x${h}, picture ${pw}x${ph} at $px,$py, RMSE $difference"
done
[ "$status" = 0 ] || cp "$work"/*.png "${TMPDIR:-/tmp}/" 2>/dev/null || true
exit $status
