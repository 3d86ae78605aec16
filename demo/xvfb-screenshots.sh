#!/bin/bash
# Screenshots of the tutor in a real window under Xvfb: the loading screen with the greeting
# face, and the selection screen. A list of more than 4000 words keeps the face on the loading
# screen (only the strip at its foot is cleared when the list fills the word list).
#   xvfb-run -a -s "-screen 0 1280x960x24" demo/xvfb-screenshots.sh OUT_DIR [LEXI000]
set -euo pipefail
out="${1:?output folder}"
here="$(cd "$(dirname "$0")" && pwd)"
tutor="${2:-$(dirname "$here")/build/lexi000}"
run="$(mktemp -d)"
trap 'rm -rf "$run"' EXIT
for _ in $(seq 450); do printf 'cat dog sun moon tree ball kite fish bird frog\r\n'; done >"$run/DEMO.LST"
mkdir -p "$out"
SDL_AUDIODRIVER=dummy LEXI_DEMO_RUN="$run" LEXI000="$tutor" "$here/run-tutor.sh" &
pid=$!
sleep 4
import -window root "$out/loading.png"
xdotool key Return
sleep 7
xdotool type 2
sleep 0.5
xdotool key Return
sleep 2
import -window root "$out/selection.png"
xdotool key F10
sleep 1
xdotool type y
wait "$pid"
