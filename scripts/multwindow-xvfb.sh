#!/bin/bash
# The real program tried as a new user would, on an X server: zobwin130 starts in an empty per-user
# folder; File/New takes a CQ WW log, a call is typed key by key (the multiplier window's country and
# zone lines follow it) and logged; then File/New takes an NAQP log whose QSO turns its multiplier on
# the map red with a "$". Screenshots go to <build>/test-output/xvfb/: look at them.
# Usage: scripts/multwindow-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

{
    xvfb_session_start "$build" "$work" cq
    cat <<'INNER'
xdotool type --delay 200 "oe1"
snap multwindow-cqww-typing.png
xdotool type --delay 200 "abc"            # the zone is filled in from the country
xdotool key Return
wait_qsos 1
xdotool type --delay 200 "oe2x"
snap multwindow-cqww-logged.png
xdotool key ctrl+z
idle
xdotool key --delay 200 alt+f n          # File/New: the CQ WW log stays in the working file
wait_window 'Save Current File\?' || { echo "File/New asked nothing" > "$work/failed"; exit 0; }
read_box "$found" "the question 'Save Current File?'"   # the program gives it the keyboard
xdotool key n                            # "Save current log file?" No
new_log_dialog naqp                      # the first CW log of the run calibrates the CW timing first
snap multwindow-naqp-before.png
xdotool type --delay 150 "k1abc bob ma"
xdotool key Return
wait_qsos 1
snap multwindow-naqp-logged.png
end_program
INNER
} > "$work/session.sh"
xvfb_run_session
ls -l "$out"/multwindow-*.png
