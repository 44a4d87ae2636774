#!/bin/bash
# The real program tried as a new user would, on an X server: zobwin130 starts in an empty per-user
# folder; File/New takes a CQ WW log, a call is typed key by key (the multiplier window's country and
# zone lines follow it) and logged; then File/New takes an NAQP log whose QSO turns its multiplier on
# the map red with a "$". Screenshots go to <build>/test-output/xvfb/: look at them.
# Usage: scripts/multwindow-xvfb.sh [build-dir]   (default build; needs xvfb-run, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

{
    xvfb_session_start "$build" "$work" 2 cq
    cat <<INNER
xdotool type --delay 200 "oe1"
sleep 0.7
import -window root "$out/multwindow-cqww-typing.png"
xdotool type --delay 200 "abc"            # the zone is filled in from the country
xdotool key Return
sleep 1
xdotool type --delay 200 "oe2x"
sleep 0.7
import -window root "$out/multwindow-cqww-logged.png"
xdotool key ctrl+z
sleep 0.3
xdotool key --delay 200 alt+f n          # File/New: the CQ WW log stays in the working file
wait_window 'Save Current File\\?' || { echo "File/New asked nothing" > "$work/failed"; exit 0; }
xdotool windowfocus --sync "\$found"
xdotool key n                            # "Save current log file?" No
wait_window 'Choose Type of Contest' || { echo "no contest dialog" > "$work/failed"; exit 0; }
xdotool windowfocus --sync "\$found"
sleep 0.5
xdotool type --delay 150 naqp
sleep 0.5
xdotool key Return
sleep 6                                  # the first CW log of the run calibrates the CW timing first
focus_main
import -window root "$out/multwindow-naqp-before.png"
xdotool type --delay 150 "k1abc bob ma"
xdotool key Return
sleep 1
import -window root "$out/multwindow-naqp-logged.png"
kill \$pid
wait \$pid || true
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh"
[ -e "$work/failed" ] && { echo "FAIL: $(cat "$work/failed")"; exit 1; }
ls -l "$out"/multwindow-*.png
