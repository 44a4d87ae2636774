#!/bin/bash
# The edit dialog's refusals in the real program on an X server: a PA QSO Party QSO whose county box is
# typed over with no county ("zzzz") and Enter brings one "Multiplier is Invalid." box; after it the
# county box has the keyboard with its text selected, so the county typed next (Armstrong, the table's
# third) is what OK stores. A Sweepstakes section the table lacks ("xx") brings one box, and the section
# typed after it is stored. The log is read with zob-logdump; screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/editrefusal-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

{
    xvfb_session_start "$build" "$work" paqp
    cat <<'INNER'
log=$(working_log)
# logged N CALL EXCHANGE: the call, Space, the exchange and Enter; N QSOs in the log.
logged() {
    xdotool type --delay 120 "$2"
    xdotool key space
    xdotool type --delay 120 "$3"
    xdotool key Return
    wait_qsos "$1"
}
# over_box TABS TEXT: Ctrl+L on the last QSO, Tab pressed TABS times from the call box, TEXT typed over
# the box reached, and Enter (OK).
over_box() {
    xdotool key ctrl+l
    wait_window 'Edit Log Entry' || { echo "Ctrl+L showed no edit dialog" > "$work/failed"; exit 0; }
    read_box "$found" "the edit dialog"    # the program gives it the keyboard, nothing here does
    for _ in $(seq "$1"); do keys Tab; done
    xdotool type --delay 120 "$2"
    xdotool key Return
}
# refused TITLE PNG: the one box TITLE that OK brought, looked at and closed; the dialog has the keyboard
# again and no second box has come.
refused() {
    wait_window "$1" || { echo "OK brought no '$1' box ($2)" > "$work/failed"; exit 0; }
    read_box "$found" "the box '$1' ($2)"
    snap "editrefusal-$2-box.png"
    xdotool key Return
    wait_gone "$1"
    wait_window 'Edit Log Entry' || { echo "the dialog closed after '$1' ($2)" > "$work/failed"; exit 0; }
    read_box "$found" "the edit dialog after '$1' ($2)"
    for t in 'Exchange Error' 'Illegal Multiplier' 'Invalid Entry'; do
        if window_id "$t" > /dev/null; then echo "a second box '$t' after '$1' ($2)" > "$work/failed"; exit 0; fi
    done
    snap "editrefusal-$2-dialog.png"
}
# typed_stored TEXT PATTERN PNG: TEXT typed where the focus is and Enter (OK): the dialog closes and the
# log's dump holds PATTERN.
typed_stored() {
    xdotool type --delay 120 "$1"
    xdotool key Return
    wait_gone 'Edit Log Entry' || { echo "OK after '$1' left the dialog open ($3)" > "$work/failed"; exit 0; }
    wait_until 30 "$2 in the log" grep -q "$2" <("$build/tools/zob-logdump" "$log")
    wait_keyboard "$w" "the main window after the edit dialog ($3)"
    snap "editrefusal-$3.png"
}

logged 1 k3abc "7 all"
over_box 2 zzzz                           # over His # to the county box
refused 'Exchange Error' pa
typed_stored arm '^1|[^|]*|[^|]*|3|K3ABC|1|7|3|' pa

next_log ss
logged 1 k1abc "1 a 72 ct"
over_box 4 xx                             # over His #, Prec and Ck to the section box
refused 'Illegal Multiplier' ss
typed_stored ema '^1|[^|]*|[^|]*|[0-9]*|K1ABC|1|1|A72EM|' ss
end_program
INNER
} > "$work/session.sh"
xvfb_run_session
echo "PASS: look at $out/editrefusal-*.png"
