#!/bin/bash
# The exchange the program guesses, in the real window on an X server, as an operator meets it: the
# guess leaves the caret at its start, so the serial number or zone typed as heard goes in front of
# it, and a station never worked gets no guess of another station's exchange.
#   Sprint: K1ABC "1 BOB MA", Ctrl+Down, K1ABC, Space, 7: "7 BOB MA" is logged.
#   Home contest, out of state: K1ABC "1 ALDN", Ctrl+Down, K1ABC, Space, 9: "9 ALDN"; then W1XYZ
#     "5 BARR/" brings the station back with its number, the caret after it, and " BELL" is typed on.
#   CQ WW: DL1ABC shows the zone of its country; Space, 15: zone 15. Ctrl+Down, DL1ABC, Space: the
#     zone logged is the guess; 14 typed in front: zone 14.
#   ARRL DX from W/VE: G3XYZ/P 100; Ctrl+Down, G3XYZ, Space: the portable question, OK, Enter logs
#     the guessed 100; EI1ABC, Space: the power box is empty; 400 is logged.
# Each log is read back with zob-logdump; screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/exchange-guess-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

{
    xvfb_session_start "$build" "$work" sprint
    cat <<'INNER'
log=$(working_log)
qso() {   # qso N KEYS...: the keys typed (text, or "key:" names), then Enter, and QSO N in the file
    local n=$1 k
    shift
    for k in "$@"; do
        case $k in
            key:*) keys ${k#key:} ;;
            *) xdotool type --delay 120 "$k"; idle ;;
        esac
    done
    xdotool key Return
    wait_qsos "$n"
}
next_log() {   # next_log CONTEST [KEYS]: File/New without saving the log before
    xdotool key --delay 200 alt+f n
    wait_window 'Save Current File\?' || { echo "File/New asked nothing" > "$work/failed"; exit 0; }
    focus "$found"
    xdotool key n
    new_log_dialog "$@"
}

qso 1 k1abc key:space "1 bob ma"
keys ctrl+Down
xdotool type --delay 120 "k1abc"
keys space
snap exchange-guess-sprint.png
qso 2 7
cp "$log" "$work/sprint.zob"

next_log zob Tab Down                  # home contest, " Out of State"
qso 1 k1abc key:space "1 aldn"
keys ctrl+Down
qso 2 k1abc key:space 9
qso 3 w1xyz key:space "5 barr/"        # the station comes back with its number
snap exchange-guess-repeat.png
qso 4 " bell"
cp "$log" "$work/zob.zob"

next_log cqww
xdotool type --delay 120 "dl1abc"
snap exchange-guess-cqww-zone.png
qso 1 key:space 15
keys ctrl+Down
qso 2 dl1abc key:space 14
cp "$log" "$work/cqww.zob"

next_log "arrl d"                      # ARRL DX, " US/VE"
qso 1 g3xyz/p key:space 100
keys ctrl+Down
xdotool type --delay 120 "g3xyz"
xdotool key space
wait_window 'Portable Station\?' || { echo "G3XYZ asked no portable question" > "$work/failed"; exit 0; }
focus "$found"
snap exchange-guess-arrldx-question.png
xdotool key Return                     # OK
wait_gone 'Portable Station\?'
focus_main
qso 2                                  # the guess, 100
xdotool type --delay 120 "ei1abc"
keys space
snap exchange-guess-arrldx-next.png
qso 3 400
cp "$log" "$work/arrldx.zob"
end_program
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb_run "$work/session.sh"
[ -e "$work/failed" ] && { echo "FAIL: $(cat "$work/failed")"; exit 1; }

fail=0
# expect FILE PATTERN WHAT: a record of the log matches PATTERN (grep -E on zob-logdump's lines
# "n|date|time|band-mode|call|own nr|received nr|mult|points|name|...").
expect() {
    if ! "$build/tools/zob-logdump" "$1" | grep -qE "$2"; then
        echo "FAIL: $3"
        "$build/tools/zob-logdump" "$1"
        fail=1
    fi
}
expect "$work/sprint.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|K1ABC\|2\|7\|[^|]*\|[^|]*\|BOB\|' \
    'Sprint: 7 typed in front of " BOB MA" is not logged as serial 7, BOB'
expect "$work/zob.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|K1ABC\|2\|9\|' \
    'home contest: 9 typed in front of " ALDN" is not logged as serial 9'
expect "$work/zob.zob" '^4\|[^|]*\|[^|]*\|[0-9]+\|W1XYZ\|4\|5\|' \
    'home contest: the repeated station with " BELL" typed after its number is not logged as 5'
expect "$work/cqww.zob" '^1\|[^|]*\|[^|]*\|[0-9]+\|DL1ABC\|1\|15\|' \
    'CQ WW: 15 typed in front of the zone guessed from the call is not logged as zone 15'
expect "$work/cqww.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|DL1ABC\|2\|14\|' \
    'CQ WW: 14 typed in front of the zone from the log is not logged as zone 14'
expect "$work/arrldx.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|G3XYZ\|2\|100\|' \
    'ARRL DX: the guess after the portable question is not logged as 100'
expect "$work/arrldx.zob" '^3\|[^|]*\|[^|]*\|[0-9]+\|EI1ABC\|3\|400\|' \
    'ARRL DX: EI1ABC, never worked, is not logged with the 400 typed'
[ "$fail" -eq 0 ] || exit 1
echo "PASS: every guess was typed over as heard; screenshots in $out"
