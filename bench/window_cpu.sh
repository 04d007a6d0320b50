#!/bin/bash
# The window game's processor time on a virtual display (Xvfb): SECONDS at the instructions
# prompt, then SECONDS of map flight with a turn key held (xdotool answers the prompt N).
# Prints each as a percentage of one core, from the game's utime + stime in /proc.
#
#   bench/window_cpu.sh PACKAGE_DIR [SECONDS] [WINDOW_SIZE]
#
# Needs Xvfb and xdotool (apt-get install xvfb xdotool). The package is copied to a temporary
# folder, so its score file is never touched.
set -euo pipefail
package=$(realpath "$1")
seconds=${2:-20}
size=${3:-}
display=:$((90 + RANDOM % 9))
work=$(mktemp -d)
cp -a "$package"/. "$work"/
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
sleep 1
export DISPLAY=$display
cd "$work"
args=()
[ -n "$size" ] && args=(--window "$size")
./PELKO100.EXE "${args[@]}" >/dev/null 2>&1 &
game=$!
ticks=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
focus() {
    local id
    id=$(xdotool search --sync --name PELKO100 | head -1)
    xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
}
measure() {
    local before after
    before=$(cpu)
    sleep "$seconds"
    after=$(cpu)
    awk -v t="$((after - before))" -v hz="$ticks" -v s="$seconds" -v what="$1" \
        'BEGIN { printf "%-22s %6.2f %% of one core (%d ticks in %d s)\n", what, 100 * t / hz / s, t, s }'
}
sleep 4  # the title, then the instructions question
focus
measure "instructions prompt"
xdotool key n
sleep 0.5
xdotool keydown Right
sleep 0.5
measure "map flight, turning"
xdotool keyup Right
