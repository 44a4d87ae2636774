#!/bin/bash
# The real program tried as a new user would, on an X server: zobwin130 starts in an empty per-user
# folder; File/New takes a CQ WW log and a QSO is logged: its zone on tab "Zn" and its country on its
# continent's tab turn from red to dark blue with an "X" in the band's column. Then File/New takes an
# ARRL DX log from outside the USA and Canada whose QSO marks its multiplier in the US/VE window.
# Screenshots go to <build>/test-output/xvfb/: look at them.
# Usage: scripts/zones-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

{
    xvfb_session_start "$build" "$work" cq    # "CQWW DX Contest"
    cat <<'INNER'
wait_window 'Zones and Countries by Band'
zn=$found
xdotool windowmove "$zn" 820 560 windowraise "$zn"
snap zones-cqww-before.png
# Nothing here gives a window the keyboard: the program does, and the zones window, a tool window, takes
# none, not even when clicked.
wait_keyboard "$w" "the main window with the zones window up"
xdotool type --delay 200 "oe1abc"
xdotool key Return
wait_qsos 1
xdotool windowraise "$zn"
snap zones-cqww-zn-logged.png
# The continent's tab: "EU" is the fourth; the strip sits 1200 twips above the window's bottom.
eval $(xdotool getwindowgeometry --shell "$zn")
click "$zn" 141 $((HEIGHT - 80 + 8))
away
xdotool windowraise "$zn"
snap zones-cqww-eu-logged.png
wait_keyboard "$w" "the main window after a click on the zones window"
xdotool key --delay 200 alt+f n          # File/New: the CQ WW log stays in the working file
wait_window 'Save Current File\?'
read_box "$found" "the question 'Save Current File?'"
xdotool key n                            # "Save current log file?" No
wait_window 'Choose Type of Contest'
read_box "$found" "the contest dialog"
xdotool type --delay 150 "arrl dx"
idle
xdotool mousemove 453 125 click 1         # QTH: DX
snap zones-arrldx-dialog.png
xdotool key Return
log_loaded                               # the first CW log of the run calibrates the CW timing first
wait_window 'ARRL -- US/VE Mults by Band.*'
us=$found
xdotool windowmove "$us" 960 40 windowraise "$us"
snap zones-arrldx-before.png
wait_keyboard "$w" "the main window with the ARRL DX window up"
xdotool type --delay 200 "k1abc ma"
xdotool key Return
wait_qsos 1
snap zones-arrldx-logged.png
end_program
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb_run "$work/session.sh"
ls -l "$out"/zones-*.png
