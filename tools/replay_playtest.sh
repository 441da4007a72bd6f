#!/bin/bash
# A race by real keys, its replay in the viewer, a rewind, slow motion, steps and the cameras,
# EXIT back to the end panel, then WATCH REPLAY again, EXIT and RESTART from there, with a
# screenshot (F12) at each point into DATA/screenshots. From the repository's root:
#   xvfb-run -a -s "-screen 0 1024x576x24" tools/replay_playtest.sh "$(mktemp -d)"
set -eu
D=$1
./build/release/app/jetski --data-dir $D --scene 1 --window 640x360 > $D/log.txt 2>&1 &
PID=$!
sleep 6
xdotool search --sync --onlyvisible --name "" > /dev/null
k() { xdotool key --delay 80 "$@"; sleep 0.4; }
k Return            # START on the brief
sleep 1
xdotool keydown Up  # full throttle until the time runs out
sleep 35
xdotool keyup Up
sleep 4
k F12               # the end panel with WATCH REPLAY
k Right
sleep 0.5
k F12
k Return            # opens the viewer
sleep 5
k F12               # playing, chase camera
k Tab               # side camera
sleep 2
k F12
k Down              # rewind 5 s
sleep 0.3
k F12
k minus; k minus    # 0.25x
sleep 2
k F12
k space             # pause
k F12
k d; k d; k d       # three physics steps on
k F12
k Tab               # free camera
k equal             # 0.5x, the speed keys work there too
sleep 1
k F12
k Escape            # back to the end panel, WATCH REPLAY in focus
sleep 1
k F12
k Return            # the same replay again
sleep 3
k F12
k Escape            # and back
sleep 1
k Left              # RESTART
k F12
k Return
sleep 4
k F12               # a new race's brief
kill $PID
wait $PID || true
