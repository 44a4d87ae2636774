#!/bin/bash
# The log browser of the real program, tried as a new user would on an X server: zobwin130 starts in
# an empty per-user folder and opens a CQ WW log of 150 QSOs with File/Open; Ctrl+E shows the browser
# on its last page; its scroll bar's arrows move the rows up and back, to the same pixels; "#" with 120 puts
# entry 120 on the fifth row; Edit (clicked, as its mouse user would) opens that QSO, its zone
# is changed to one no QSO has, OK stores it, and Close (clicked) reloads the log, so the multipliers and
# the score count the new zone. The log file is checked with zob-logdump; screenshots go to
# <build>/test-output/xvfb/.
# Usage: scripts/logbrowser-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
log="$work/CQWW150.ZOB"
python3 "$src/scripts/make-cqww-log.py" "$log" 150

{
    xvfb_program_start "$build" "$work"
    echo "log='$log'"
    cat <<'INNER'
# Nothing here gives a window the keyboard: the program does (a dialog that comes, the main window when
# it goes); the browser, a tool window, takes none when clicked.
wait_keyboard "$w" "the main window at the start"
xdotool key --delay 200 alt+f Down Return     # File/Open
wait_window 'Open Existing ZOB Log File' || { echo "no open dialog" > "$work/failed"; exit 0; }
read_box "$found" "the open dialog"
xdotool type --delay 50 "$log"
xdotool key Return
wait_gone 'Open Existing ZOB Log File'
log_loaded
snap logbrowser-opened.png
xdotool key ctrl+e                            # Edit/Log Entries: the browser at the end of the log
wait_window 'View and Edit Log' || { echo "no browser" > "$work/failed"; exit 0; }
b=$found
# Without a window manager nothing keeps the tool window above the main window: raise it to look.
xdotool windowraise "$b"
snap logbrowser-end.png
# The scroll bar's arrows move the rows a row up and back down: the page then shows again what it
# showed at the end, pixel for pixel.
import -window "$b" "$work/page-end.png"
click "$b" 508 14                             # the up arrow of the scroll bar (left 7500, top 120 twips)
xdotool mousemove 1270 1010                   # off the arrow, which is drawn lit under the pointer
idle
snap logbrowser-scrolled.png
import -window "$b" "$work/page-up.png"
click "$b" 508 128                            # its down arrow
xdotool mousemove 1270 1010
idle
import -window "$b" "$work/page-back.png"
moved=$(compare -metric AE "$work/page-end.png" "$work/page-up.png" null: 2>&1 || true)
differ=$(compare -metric AE "$work/page-end.png" "$work/page-back.png" null: 2>&1 || true)
[ "$moved" != 0 ] || echo "the up arrow did not move the rows" > "$work/failed"
[ "$differ" = 0 ] || echo "the page scrolled up and back differs from the page at the end in $differ pixels" > "$work/failed"
# "#" of the Go To frame, placed from the window's lower right corner (15 twips a pixel).
eval $(xdotool getwindowgeometry --shell "$b")
xdotool mousemove --window "$b" $(( WIDTH - (2700 - 1560 - 300) / 15 )) $(( HEIGHT - (1250 - 240 - 120) / 15 )) click 1
wait_window 'Choose  Log Entry #' || { echo "no go-to prompt" > "$work/failed"; exit 0; }
read_box "$found" "the go-to prompt"
xdotool type --delay 100 "120"
xdotool key Return
wait_gone 'Choose  Log Entry #'
xdotool windowraise "$b"
snap logbrowser-entry120.png
# The browser takes no keyboard: its buttons are clicked (tool-keys-xvfb.sh has its Enter and Esc after a
# click), from the window's lower left corner (15 twips a pixel).
eval $(xdotool getwindowgeometry --shell "$b")
click "$b" $(( (720 + 547) / 15 )) $(( HEIGHT - (1050 - 187) / 15 ))   # Edit: the selected QSO in the edit dialog
wait_window 'Edit Log Entry' || { echo "no edit dialog" > "$work/failed"; exit 0; }
e=$found
xdotool windowraise "$e"
read_box "$e" "the edit dialog"
xdotool key Tab                               # from the call to the zone (His #)
xdotool key ctrl+a
xdotool type --delay 100 "34"
snap logbrowser-edit.png
xdotool key Return                            # OK
wait_gone 'Edit Log Entry'
xdotool windowraise "$b"
snap logbrowser-edited.png
click "$b" $(( (2040 + 547) / 15 )) $(( HEIGHT - (1050 - 187) / 15 ))  # Close: the edit reloads the log
wait_gone 'View and Edit Log'
log_loaded
snap logbrowser-recounted.png
end_program
INNER
} > "$work/session.sh"
xvfb_run_session
dump=$("$build/tools/zob-logdump" "$log")
head -1 <<< "$dump"
echo "$dump" | grep '^120|'
head -1 <<< "$dump" | grep -q 'qsos=150' || { echo "FAIL: the log no longer holds 150 QSOs"; exit 1; }
grep -q '^120|[^|]*|[^|]*|[^|]*|[^|]*|[^|]*|34|' <<< "$dump" || { echo "FAIL: QSO 120's zone is not 34 in the file"; exit 1; }
echo "PASS: look at $out/logbrowser-{opened,end,scrolled,entry120,edit,edited,recounted}.png"
