#!/bin/bash
# The real program tried as a new user would, on an X server: zobwin130 starts in an empty per-user
# folder, File/New opens the contest dialog, CW Open is chosen from the keyboard, two calls and
# exchanges are typed and logged with Enter, a third is pasted from the X selection with the middle
# button. The QSOs must then be in the working log file (read back with zob-logdump) and the last one on
# the main window's "Last: " line. Screenshots of the
# screen while a call is typed and after the QSOs go to <build>/test-output/xvfb/.
# Usage: scripts/entrybox-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import, xclip)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

{
    xvfb_session_start "$build" "$work"
    cat <<'INNER'
xdotool type --delay 120 "k1ab"
snap entrybox-typing.png
xdotool type --delay 120 "c 12 bob"      # the blank moves to the exchange field
xdotool key Return
wait_qsos 1
xdotool type --delay 120 "dl1xyz 7 hans"
xdotool key Return
wait_qsos 2
snap entrybox-logged.png
# A call and its exchange in the X selection, pasted with the middle button over the call field: they go
# in as typing puts them, field by field and upper case.
printf ' w1abc 3 alleg' | xclip -selection primary
click "$w" 120 112 2
snap entrybox-middle-button.png
xdotool key Return
wait_qsos 3
end_program
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb_run "$work/session.sh"

log="$work/data/zobwin/!temp%!!.zbb"
dump=$("$build/tools/zob-logdump" "$log")
echo "$dump"
grep -q '^1|.*|K1ABC|1|12||.*|BOB|' <<< "$dump" || { echo "FAIL: K1ABC 12 BOB is not in the log file"; exit 1; }
grep -q '^2|.*|DL1XYZ|2|7||.*|HANS|' <<< "$dump" || { echo "FAIL: DL1XYZ 7 HANS is not in the log file"; exit 1; }
grep -q '^3|.*|W1ABC|3|3||.*|ALLEG|' <<< "$dump" || { echo "FAIL: W1ABC 3 ALLEG, pasted with the middle button, is not in the log file"; exit 1; }
head -1 <<< "$dump" | grep -q 'qsos=3' || { echo "FAIL: the log does not hold exactly three QSOs"; exit 1; }
echo "PASS: the three QSOs are in $log; screenshots in $out"
