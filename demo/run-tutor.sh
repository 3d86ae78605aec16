#!/bin/bash
# Starts the tutor on the demo learner "Demo", as the menu program would, in a window (or
# headless, when --headless and its options are added). The learner's files live in demo/run/,
# which stands for drive C: the configuration record DEMO.CFG, the extra settings DEMO.INI (the
# voice on) and the word list DEMO.LST are made there when they are missing, so a run keeps the
# learner's settings for the next one.
#
#   demo/run-tutor.sh                      a window
#   demo/run-tutor.sh --headless --keys '1 ENTER ESC F10 Y' --screen-text /tmp/demo.txt
#
# LEXI000 names another tutor binary (the tests use their own build folder).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
run="${LEXI_DEMO_RUN:-$here/run}"
tutor="${LEXI000:-$root/build/lexi000}"

mkdir -p "$run"
[ -f "$run/DEMO.LST" ] || cp "$here/DEMO.LST" "$run/DEMO.LST"

# The configuration record: 1024 bytes, 16-bit little-endian integers at fixed offsets.
put_int() {  # offset value
    local v=$(( $2 & 0xFFFF ))
    printf "$(printf '\\x%02x\\x%02x' $(( v & 0xFF )) $(( v >> 8 )))" |
        dd of="$record" bs=1 seek="$1" conv=notrunc status=none
}
put_text() {  # offset width text: padded with blanks to the width
    printf '%-*.*s' "$2" "$2" "$3" | dd of="$record" bs=1 seek="$1" conv=notrunc status=none
}
if [ ! -f "$run/DEMO.CFG" ]; then
    record="$run/DEMO.CFG.new"
    head -c 1024 /dev/zero >"$record"
    put_int 0 0          # plain mode off: the face and the start-up tune
    put_int 2 0          # Tutor mode
    put_text 60 12 DEMO.LST
    put_int 84 2         # puzzle mode
    put_int 86 2         # minimum word length
    put_int 88 12        # maximum word length
    put_int 90 18        # flash time, clock ticks
    put_int 92 1         # graphics palette: cyan, magenta, white
    put_int 94 1         # graphics background: blue
    put_int 96 15        # box colours: white on blue
    put_int 98 1
    put_int 100 14       # bar colours: yellow on blue
    put_int 102 1
    put_int 104 15       # text colours: white on blue
    put_int 106 1
    put_int 108 3        # fill colours: cyan on blue
    put_int 110 1
    put_int 112 15       # header colours: white on red
    put_int 114 4
    put_int 116 -1       # sound on, with the start-up tune
    put_int 126 177      # fill character: the medium shade block
    put_int 128 10       # words per set
    put_text 369 45 ""   # last puzzle file
    printf '\xf9' | dd of="$record" bs=1 seek=415 conv=notrunc status=none  # word search character
    mv "$record" "$run/DEMO.CFG"
fi

# The learner's extra settings: the voice says each word, in its sentence in Test mode.
[ -f "$run/DEMO.INI" ] || printf 'speech=on\r\nsay_sentence=on\r\n' >"$run/DEMO.INI"

if [ ! -x "$tutor" ]; then
    echo "run-tutor.sh: $tutor is not built yet (see the README)" >&2
    exit 1
fi
exec "$tutor" --menu-flag -1 --user Demo --program-dir 'C:\' --data-dir 'C:\' --drive "C=$run" "$@"
