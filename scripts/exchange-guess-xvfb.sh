#!/bin/bash
# The exchange the program guesses, in the real window on an X server, as an operator meets it: the
# guess leaves the caret at its start, so the serial number or zone typed as heard goes in front of
# it, and a station never worked gets no guess of another station's exchange.
#   Sprint: K1ABC "1 BOB MA", Ctrl+Down, K1ABC, Space, 7: "7 BOB MA" is logged. Then W1AW "3 JOE NC",
#     K2XX "4 BOB MA" and KH6AA "5 ALOHA KH6"; Ctrl+Down, and over each guess what is heard: "9 JOE NC"
#     logs 9 JOE NC, "8 JOE NH" 8 JOE NH, "10 ALOHA" 10 ALOHA KH6 (never a QTH with a blank inside).
#     The last QSO's "Last: " line is looked at with the window at 420 x 260 and 1000 x 700.
#   NAQP: K1ABC "BOB MA", W1AW "ANN CT"; Ctrl+Down: "JIM" over "BOB MA" logs JIM MA, "JIM CA" over
#     "ANN CT" JIM CA.
#   Home contest, out of state: K1ABC "1 ALDN", Ctrl+Down, K1ABC, Space, 9: "9 ALDN"; then W1XYZ
#     "5 BARR/" brings the station back with its number, the caret after it, and " BELL" is typed on;
#     Ctrl+Down, K1ABC, Space, "8 ALDN" typed over the guess " ALDN": 8 ALDN.
#   CQ WW: DL1ABC shows the zone of its country; Space, 15: zone 15. Ctrl+Down, DL1ABC, Space: the
#     zone logged is the guess; 14 typed in front: zone 14. OH/DL2ABC in Finland's zone 15; Ctrl+Down,
#     DL2ABC, Space: the portable question, OK, and Enter on the guess logs Germany's zone 14, not the
#     15 of the QSO from Finland.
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

qso 1 k1abc key:space "1 bob ma"
keys ctrl+Down
xdotool type --delay 120 "k1abc"
keys space
snap exchange-guess-sprint.png
qso 2 7
qso 3 w1aw key:space "3 joe nc"
qso 4 k2xx key:space "4 bob ma"
qso 5 kh6aa key:space "5 aloha kh6"
keys ctrl+Down
xdotool type --delay 120 "w1aw"
keys space
snap exchange-guess-sprint-w1aw.png
qso 6 "9 joe nc"
qso 7 k2xx key:space "8 joe nh"
qso 8 kh6aa key:space "10 aloha"
# The "Last: " line stays just above the bottom row as the window is made small and large.
xdotool windowsize "$w" 420 260
snap exchange-guess-last-small.png
xdotool windowsize "$w" 1000 700
snap exchange-guess-last-large.png
cp "$log" "$work/sprint.zob"

next_log naqp
qso 1 k1abc key:space "bob ma"
qso 2 w1aw key:space "ann ct"
keys ctrl+Down
qso 3 k1abc key:space jim
qso 4 w1aw key:space "jim ca"
cp "$log" "$work/naqp.zob"

next_log zob Tab Down                  # home contest, " Out of State"
qso 1 k1abc key:space "1 aldn"
keys ctrl+Down
qso 2 k1abc key:space 9
qso 3 w1xyz key:space "5 barr/"        # the station comes back with its number
snap exchange-guess-repeat.png
qso 4 " bell"
keys ctrl+Down
qso 5 k1abc key:space "8 aldn"
cp "$log" "$work/zob.zob"

next_log cqww
xdotool type --delay 120 "dl1abc"
snap exchange-guess-cqww-zone.png
qso 1 key:space 15
keys ctrl+Down
qso 2 dl1abc key:space 14
qso 3 oh/dl2abc key:space              # Finland's zone 15, guessed
keys ctrl+Down
xdotool type --delay 120 "dl2abc"
xdotool key space
wait_window 'Portable Station\?' || { echo "DL2ABC asked no portable question" > "$work/failed"; exit 0; }
read_box "$found" "the portable question (DL2ABC)"   # the program gives it the keyboard, nothing here does
xdotool key Return                     # OK
wait_gone 'Portable Station\?'
wait_keyboard "$w" "the main window after the portable question (DL2ABC)"
snap exchange-guess-cqww-other-place.png
qso 4                                  # the guess
cp "$log" "$work/cqww.zob"

next_log "arrl d"                      # ARRL DX, " US/VE"
qso 1 g3xyz/p key:space 100
keys ctrl+Down
xdotool type --delay 120 "g3xyz"
xdotool key space
wait_window 'Portable Station\?' || { echo "G3XYZ asked no portable question" > "$work/failed"; exit 0; }
read_box "$found" "the portable question (G3XYZ)"
snap exchange-guess-arrldx-question.png
xdotool key Return                     # OK
wait_gone 'Portable Station\?'
wait_keyboard "$w" "the main window after the portable question (G3XYZ)"
qso 2                                  # the guess, 100
xdotool type --delay 120 "ei1abc"
keys space
snap exchange-guess-arrldx-next.png
qso 3 400
cp "$log" "$work/arrldx.zob"
end_program
INNER
} > "$work/session.sh"
xvfb_run_session

fail=0
expect "$work/sprint.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|K1ABC\|2\|7\|[^|]*\|[^|]*\|BOB\|' \
    'Sprint: 7 typed in front of " BOB MA" is not logged as serial 7, BOB'
# Sprint: the QTH column holds no blank (the row of a multiplier, or its text).
expect "$work/sprint.zob" '^6\|[^|]*\|[^|]*\|[0-9]+\|W1AW\|6\|9\|[^| ]+\|[^|]*\|JOE\|' \
    'Sprint: "9 JOE NC" typed over " JOE NC" is not logged as 9, JOE and a QTH without a blank'
expect "$work/sprint.zob" '^7\|[^|]*\|[^|]*\|[0-9]+\|K2XX\|7\|8\|[^| ]+\|[^|]*\|JOE\|' \
    'Sprint: "8 JOE NH" typed over " BOB MA" is not logged as 8, JOE and a QTH without a blank'
expect "$work/sprint.zob" '^8\|[^|]*\|[^|]*\|[0-9]+\|KH6AA\|8\|10\|[^| ]+\|[^|]*\|ALOHA\|' \
    'Sprint: "10 ALOHA" typed over " ALOHA KH6" is not logged as 10, ALOHA'
same_mult() {   # same_mult FILE N M: QSOs N and M of FILE hold the same multiplier
    local a b
    a=$("$build/tools/zob-logdump" "$1" | awk -F'|' -v n="$2" '$1 == n { print $8 }')
    b=$("$build/tools/zob-logdump" "$1" | awk -F'|' -v n="$3" '$1 == n { print $8 }')
    [ -n "$a" ] && [ "$a" = "$b" ]
}
same_mult "$work/sprint.zob" 3 6 || { echo "FAIL: Sprint: W1AW's QTH typed over the guess is not NC"; fail=1; }
same_mult "$work/sprint.zob" 5 8 || { echo "FAIL: Sprint: KH6AA's QTH from the guess is not KH6"; fail=1; }
expect "$work/naqp.zob" '^3\|[^|]*\|[^|]*\|[0-9]+\|K1ABC\|3\|[^|]*\|[^|]*\|[^|]*\|JIM\|' \
    'NAQP: "JIM" typed over "BOB MA" is not logged with the name JIM'
expect "$work/naqp.zob" '^4\|[^|]*\|[^|]*\|[0-9]+\|W1AW\|4\|[^|]*\|[^|]*\|[^|]*\|JIM\|' \
    'NAQP: "JIM CA" typed over "ANN CT" is not logged with the name JIM'
same_mult "$work/naqp.zob" 1 3 || { echo "FAIL: NAQP: K1ABC's multiplier from the guess is not MA"; fail=1; }
same_mult "$work/naqp.zob" 2 4 && { echo "FAIL: NAQP: W1AW's CA typed over the guess is logged as CT"; fail=1; }
expect "$work/zob.zob" '^5\|[^|]*\|[^|]*\|[0-9]+\|K1ABC\|5\|8\|' \
    'home contest: "8 ALDN" typed over " ALDN" is not logged as serial 8'
same_mult "$work/zob.zob" 1 5 || { echo "FAIL: home contest: K1ABC's county typed over the guess is not ALDN"; fail=1; }
expect "$work/zob.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|K1ABC\|2\|9\|' \
    'home contest: 9 typed in front of " ALDN" is not logged as serial 9'
expect "$work/zob.zob" '^4\|[^|]*\|[^|]*\|[0-9]+\|W1XYZ\|4\|5\|' \
    'home contest: the repeated station with " BELL" typed after its number is not logged as 5'
expect "$work/cqww.zob" '^1\|[^|]*\|[^|]*\|[0-9]+\|DL1ABC\|1\|15\|' \
    'CQ WW: 15 typed in front of the zone guessed from the call is not logged as zone 15'
expect "$work/cqww.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|DL1ABC\|2\|14\|' \
    'CQ WW: 14 typed in front of the zone from the log is not logged as zone 14'
expect "$work/cqww.zob" '^4\|[^|]*\|[^|]*\|[0-9]+\|DL2ABC\|4\|14\|' \
    'CQ WW: DL2ABC after OH/DL2ABC in zone 15 is not logged with the zone of its own place, 14'
expect "$work/arrldx.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|G3XYZ\|2\|100\|' \
    'ARRL DX: the guess after the portable question is not logged as 100'
expect "$work/arrldx.zob" '^3\|[^|]*\|[^|]*\|[0-9]+\|EI1ABC\|3\|400\|' \
    'ARRL DX: EI1ABC, never worked, is not logged with the 400 typed'
[ "$fail" -eq 0 ] || exit 1
echo "PASS: every guess was typed over as heard; screenshots in $out"
