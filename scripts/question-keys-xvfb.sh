#!/bin/bash
# Keys typed right behind the Enter that brings a question belong to the question, on an X server: the
# operator hears the box coming and answers it without waiting to see it.
#   Sprint: VK100ANZAD (a call of no usual form), Space, "3 AL CT", then in one stream at 10 ms a key
#     Enter, Y, "K2BK 31 BO NY" and Enter: the Y answers the "Unusual Callsign" question (Yes, the call
#     is logged) and the next QSO, K2BK 31 BO NY, is logged whole.
#   The same once the box is up: VK100ANZAE "4 AL CT" and Enter, the box waited for, then at 10 ms a
#     key Y, "K3BK 32 BO NY" and Enter.
# The log is read back with zob-logdump; screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/question-keys-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

{
    xvfb_session_start "$build" "$work" sprint
    cat <<'INNER'
log=$(working_log)
xdotool type --delay 120 vk100anzad
keys space
xdotool type --delay 120 "3 al ct"
idle
stream $'\ny'"k2bk 31 bo ny"$'\n'
wait_qsos 2
snap question-keys-behind-enter.png

xdotool type --delay 120 vk100anzae
keys space
xdotool type --delay 120 "4 al ct"
idle
xdotool key Return
wait_window 'Unusual Callsign' || { echo "Enter on VK100ANZAE asked nothing" > "$work/failed"; exit 0; }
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
    'Sprint: the Y typed behind the Enter did not log VK100ANZAD 3 AL'
expect "$work/sprint.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|K2BK\|2\|31\|[^|]*\|[^|]*\|BO\|' \
    'Sprint: "K2BK 31 BO NY" typed behind the Y is not logged whole'
expect "$work/sprint.zob" '^3\|[^|]*\|[^|]*\|[0-9]+\|VK100ANZAE\|3\|4\|[^|]*\|[^|]*\|AL\|' \
    'Sprint: the Y typed into the shown box did not log VK100ANZAE 4 AL'
expect "$work/sprint.zob" '^4\|[^|]*\|[^|]*\|[0-9]+\|K3BK\|4\|32\|[^|]*\|[^|]*\|BO\|' \
    'Sprint: "K3BK 32 BO NY" typed behind the Y into the shown box is not logged whole'
[ "$fail" -eq 0 ] || exit 1
echo "PASS: the answers and the QSOs typed behind them are logged; screenshots in $out"
