#!/bin/bash
# The CW speed on an X server: zobwin130 starts in an empty per-user folder, File/New opens a CW
# contest (the CW timing is calibrated: "Initializing CW keying" shows), File/New opens it again (no
# second calibration in one run); then Page Up, "+" in the call field and Page Down move the speed
# label. Screenshots of each step go to <build>/test-output/xvfb/cwspeed-*.png for a person to look at;
# the script fails when the program does not end normally.
# Usage: scripts/cwspeed-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

{
    xvfb_program_start "$build" "$work"
    cat <<'INNER'
# Nothing here gives a window the keyboard: the program does (a dialog that comes, the main window when
# it goes).
wait_keyboard "$w" "the main window at the start"
xdotool key --delay 200 alt+f n          # File/New
wait_window 'Choose Type of Contest'
read_box "$found" "the contest dialog"
xdotool type --delay 150 cwo             # CWO: CW allowed, calibrated first
idle
xdotool key Return
wait_window "$app - .*" 60               # the progress window: "Initializing CW keying"
import -window root "$out/cwspeed-1-calibrating.png"
log_loaded
snap cwspeed-2-loaded.png
xdotool key --delay 200 alt+f n          # File/New again: the open log is closed first
wait_window 'Save Current File\?'
read_box "$found" "the question 'Save Current File?'"
xdotool key n                            # not saved
wait_window 'Choose Type of Contest'
read_box "$found" "the contest dialog again"
xdotool type --delay 150 cwo             # CWO again: CW allowed, already calibrated
idle
xdotool key Return
wait_gone 'Choose Type of Contest'
snap cwspeed-3-second-load.png
log_loaded
xdotool key --delay 300 Prior Prior       # Page Up twice
snap cwspeed-4-pageup.png
xdotool key --delay 300 plus              # "+" in the call field
snap cwspeed-5-plus.png
xdotool key --delay 300 Next Next Next Next Next   # Page Down five times
snap cwspeed-6-pagedown.png
end_program
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb_run "$work/session.sh" || { cat "$work/program.log"; echo "FAIL: the program did not end normally"; exit 1; }
echo "PASS: screenshots in $out/cwspeed-*.png"
