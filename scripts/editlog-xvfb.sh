#!/bin/bash
# The QSO edit dialog and the Edit menu of the real program, tried as a new user would on an X server:
# zobwin130 starts in an empty per-user folder, File/New CQ WW, three QSOs logged; Ctrl+L opens the
# last QSO, its call is typed over and Enter (OK) stores it; Ctrl+K and Yes kill the last QSO. The log
# file is checked with zob-logdump after each step; screenshots (the dialog, the "Last:" line and the
# score after each step) go to <build>/test-output/xvfb/.
# Usage: scripts/editlog-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
log="$work/data/zobwin/!temp%!!.zbb"

{
    xvfb_session_start "$build" "$work" cqww
    cat <<'INNER'
log=$(working_log)
# Calls only: the zone field fills itself from the country of the call.
n=0
for q in "k1abc" "dl1xyz" "ja1aaa"; do
    n=$((n + 1))
    xdotool type --delay 120 "$q"
    xdotool key space
    idle
    xdotool key Return
    wait_qsos $n
done
snap editlog-three.png
cp "$log" "$work/after-three.zob"
xdotool key ctrl+l                        # Edit/Last Entry: the call box holds the call, selected
wait_window 'Edit Log Entry' || { echo "Ctrl+L showed no edit dialog" > "$work/failed"; exit 0; }
read_box "$found" "the edit dialog"        # the program gives it the keyboard, and back as it goes
xdotool type --delay 120 "ja1bbb"
snap editlog-dialog.png
xdotool key Return                        # OK
wait_gone 'Edit Log Entry'
wait_until 30 "the corrected call in the log" grep -q JA1BBB "$log"
wait_keyboard "$w" "the main window after the edit dialog"
snap editlog-edited.png
cp "$log" "$work/after-edit.zob"
xdotool key ctrl+k                        # Edit/Kill Last Entry
wait_window 'Confirm kill' || { echo "Ctrl+K asked nothing" > "$work/failed"; exit 0; }
read_box "$found" "the question 'Confirm kill'"
snap editlog-kill-question.png
xdotool key Return                        # Yes
wait_gone 'Confirm kill'
wait_qsos 2
wait_keyboard "$w" "the main window after 'Confirm kill'"
snap editlog-killed.png
cp "$log" "$work/after-kill.zob"
end_program
INNER
} > "$work/session.sh"
xvfb_run_session
dump() { "$build/tools/zob-logdump" "$1"; }
dump "$work/after-edit.zob"
head -1 <<< "$(dump "$work/after-three.zob")" | grep -q 'qsos=3' || { echo "FAIL: three QSOs were not logged"; exit 1; }
head -1 <<< "$(dump "$work/after-edit.zob")" | grep -q 'qsos=3' || { echo "FAIL: the edit changed the QSO count"; exit 1; }
grep -q 'JA1BBB' <<< "$(dump "$work/after-edit.zob")" || { echo "FAIL: the corrected call is not in the file"; exit 1; }
grep -q 'JA1AAA' <<< "$(dump "$work/after-edit.zob")" && { echo "FAIL: the old call is still in the file"; exit 1; }
head -1 <<< "$(dump "$work/after-kill.zob")" | grep -q 'qsos=2' || { echo "FAIL: Kill Last did not cut the QSO"; exit 1; }
grep -q 'JA1BBB' <<< "$(dump "$work/after-kill.zob")" && { echo "FAIL: the killed QSO is still in the file"; exit 1; }
echo "PASS: look at $out/editlog-{three,dialog,edited,kill-question,killed}.png"
