#!/bin/bash
# A question is answered only by a key pressed once it could be read, on an X server: the keys typed
# before (right behind the Enter that brought it) are the next call, and reach the call field, in order,
# once the question is answered. The program says on its standard error when a question begins to take
# keys; the script waits for that line, never for a time.
#   Sprint: VK100ANZAD (a call of no usual form), Space, "3 AL CT", then in one stream at 10 ms a key
#     Enter and "N2BK 31 BO NY" with its Enter: the N is the next call's, no answer; once the
#     "Unusual Callsign" question takes keys, Y logs VK100ANZAD and then N2BK 31 BO NY is logged whole.
#   The same once the box is up: VK100ANZAE "4 AL CT" and Enter, the box and its line waited for, then
#     at 10 ms a key Y, "K3BK 32 BO NY" and Enter.
# The log is read back with zob-logdump; screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/question-keys-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

{
    xvfb_session_start "$build" "$work" sprint
    cat <<'INNER'
log=$(working_log)
takes='the question "Unusual Callsign" takes keys'
xdotool type --delay 120 vk100anzad
keys space
xdotool type --delay 120 "3 al ct"
idle
n=$(wc -l < "$work/program.log")
stream $'\n'"n2bk 31 bo ny"$'\n'
wait_window 'Unusual Callsign' || { echo "Enter on VK100ANZAD asked nothing" > "$work/failed"; exit 0; }
wait_after "$work/program.log" "$n" "$takes" || { echo "the question never took keys" > "$work/failed"; exit 0; }
snap question-keys-typed-before.png
xdotool key y
wait_qsos 2
snap question-keys-behind-enter.png

xdotool type --delay 120 vk100anzae
keys space
xdotool type --delay 120 "4 al ct"
idle
n=$(wc -l < "$work/program.log")
xdotool key Return
wait_window 'Unusual Callsign' || { echo "Enter on VK100ANZAE asked nothing" > "$work/failed"; exit 0; }
wait_after "$work/program.log" "$n" "$takes" || { echo "the second question never took keys" > "$work/failed"; exit 0; }
snap question-keys-box.png
stream "yk3bk 32 bo ny"$'\n'
wait_qsos 4
snap question-keys-box-shown.png
cp "$log" "$work/sprint.zob"
end_program
INNER
} > "$work/session.sh"
xvfb_run_session

fail=0
expect "$work/sprint.zob" 'qsos=4( |$)' 'Sprint: not four QSOs in the log'
expect "$work/sprint.zob" '^1\|[^|]*\|[^|]*\|[0-9]+\|VK100ANZAD\|1\|3\|[^|]*\|[^|]*\|AL\|' \
    'Sprint: the Y pressed once the question took keys did not log VK100ANZAD 3 AL'
expect "$work/sprint.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|N2BK\|2\|31\|[^|]*\|[^|]*\|BO\|' \
    'Sprint: "N2BK 31 BO NY" typed before the question could be read is not logged whole'
expect "$work/sprint.zob" '^3\|[^|]*\|[^|]*\|[0-9]+\|VK100ANZAE\|3\|4\|[^|]*\|[^|]*\|AL\|' \
    'Sprint: the Y typed into the shown box did not log VK100ANZAE 4 AL'
expect "$work/sprint.zob" '^4\|[^|]*\|[^|]*\|[0-9]+\|K3BK\|4\|32\|[^|]*\|[^|]*\|BO\|' \
    'Sprint: "K3BK 32 BO NY" typed behind the Y into the shown box is not logged whole'
[ "$fail" -eq 0 ] || exit 1
echo "PASS: the answers and the QSOs typed before and behind them are logged; screenshots in $out"
