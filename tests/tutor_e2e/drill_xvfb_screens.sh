#!/bin/bash
# Drives the windowed tutor under a virtual X server through one Tutor-mode set of five words
# and takes screenshots of the word preview, the face after a correct word and the results
# screen, for a person to look at. Needs xvfb-run, xdotool and ImageMagick's import.
#   xvfb-run -a -s "-screen 0 1024x768x24" tests/tutor_e2e/drill_xvfb_screens.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-drill-screens}")
mkdir -p "$out/c"
python3 - "$out/c" <<'PY'
import struct, sys
rec = bytearray(1024)
def put(offset, value): rec[offset:offset + 2] = struct.pack('<h', value)
for offset, value in [(0, 0), (2, 0), (84, 3), (86, 2), (88, 12), (90, 9), (92, 1), (94, 1),
                      (96, 15), (98, 1), (108, 7), (110, 1), (116, -1), (126, 176), (128, 5)]:
    put(offset, value)
rec[60:72] = b'WORDS.TXT   '
rec[415] = 249
open(sys.argv[1] + '/ANN.CFG', 'wb').write(rec)
open(sys.argv[1] + '/WORDS.TXT', 'wb').write(b'cat\r\ndog\r\nice^cream\r\nsun\r\nhat\r\n')
PY
rm -f "$out/c/ANN.ERR"
export SDL_AUDIODRIVER=dummy
"$build/lexi000" --drive "C=$out/c" --menu-flag -1 --user Ann --program-dir 'C:\' --data-dir 'C:\' &
pid=$!
keys() { xdotool key --delay 120 "$@"; }
# The pauses leave the animations time to finish before the next key.
sleep 4; keys Return
sleep 5; keys 1 Return
sleep 3; keys Return
sleep 3; import -window root "$out/preview.png"
keys Return; sleep 2; keys c a t Return
sleep 3; import -window root "$out/face.png"
keys Return; sleep 3; keys Return; sleep 2; keys d o g Return; sleep 3
keys Return; sleep 3; keys Return; sleep 2; xdotool type --delay 150 'ice cream'; keys Return; sleep 3
for word in "s u n" "h a t"; do
    keys Return; sleep 3; keys Return; sleep 2
    # shellcheck disable=SC2086 # one key per letter
    keys $word Return; sleep 3
done
keys Return; sleep 3; import -window root "$out/results.png"
keys Return; sleep 3; keys F10; sleep 1; keys y; sleep 3
kill "$pid" 2>/dev/null || true
echo "screenshots in $out"
