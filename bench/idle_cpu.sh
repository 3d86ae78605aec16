#!/bin/sh
# What a program waiting for a key costs the processor in a window: starts it under a virtual X
# server, lets it settle, then reads its CPU time (all threads) from /proc over ten seconds and
# prints the share of one core. The audio thread counts too: run with SDL_AUDIODRIVER=dummy to
# include a device's callbacks where the machine has no sound card.
#
#   bench/idle_cpu.sh [BUILD_DIR [PROGRAM [ARGUMENTS...]]]
#
# PROGRAM defaults to BUILD_DIR/bench/idle_demo (a screen with blinking text and the cursor,
# waiting for a key); BUILD_DIR defaults to build. Not a test: the figure depends on the machine.
set -eu

build=${1:-build}
[ $# -gt 0 ] && shift
program=${1:-$build/bench/idle_demo}
[ $# -gt 0 ] && shift
settle_seconds=${SETTLE_SECONDS:-2}
measure_seconds=${MEASURE_SECONDS:-10}

if [ ! -x "$program" ]; then
    echo "no program at $program (build the idle_demo target)" >&2
    exit 2
fi

measure() {
    "$@" &
    pid=$!
    sleep "$settle_seconds"
    # Fields 14 and 15 of /proc/PID/stat: user and system time in clock ticks. The command
    # name (field 2) is in parentheses and may hold blanks, so count from after it.
    cpu_ticks() { sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }
    before=$(cpu_ticks)
    sleep "$measure_seconds"
    after=$(cpu_ticks)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    hz=$(getconf CLK_TCK)
    awk -v t=$((after - before)) -v hz="$hz" -v s="$measure_seconds" \
        'BEGIN { printf "idle CPU: %.2f%% of one core over %d s\n", 100 * t / hz / s, s }'
}

# The script runs itself again inside the virtual X server.
if [ -n "${IDLE_CPU_INSIDE_XVFB:-}" ]; then
    measure "$program" "$@"
else
    IDLE_CPU_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1200x24" "$0" "$build" "$program" "$@"
fi
