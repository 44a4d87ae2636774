#!/bin/bash
# The call rule in the real window on an X server, typed as an operator types what he hears: a blank in
# the exchange field goes back to the call field, and what follows is settled as the exchange.
#   ARRL 10 m: W1AW, Space, "599 CT": W1AW with CT is logged.
#   WPX: DL2XYZ/4, Space, "59 14": DL2XYZ/4 with serial 14; 4000.1 and Enter: the "No Band" box, nothing
#     logged.
#   CQ WW: DL1ABC logged; /K1ABC, Space, Enter: the "Invalid Callsign" box, nothing logged. Ctrl+L on
#     DL1ABC, End, BackSpace, D and Enter: DL1ABD is stored, without a blank. K4XYZ/KH6, Space: the
#     zone guessed is Hawaii's 31 (not the home call's 05), and Enter on the guess stores zone 31.
# Each log is read back with zob-logdump; screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/callrule-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

{
    xvfb_session_start "$build" "$work" "arrl 1"
    cat <<'INNER'
log=$(working_log)
typed() {   # typed KEYS...: text typed, or "key:" names pressed, each once the program has handled it
    local k
    for k in "$@"; do
        case $k in
            key:*) keys ${k#key:} ;;
            *) xdotool type --delay 120 "$k"; idle ;;
        esac
    done
}
qso() {   # qso N KEYS...: the keys typed, then Enter, and QSO N in the file
    local n=$1
    shift
    typed "$@"
    xdotool key Return
    wait_qsos "$n"
}
refused() {   # refused TITLE N PNG KEYS...: the keys typed and Enter bring the box TITLE; N QSOs stay
    local title=$1 n=$2 png=$3
    shift 3
    typed "$@"
    xdotool key Return
    wait_window "$title" || { echo "$* and Enter brought no '$title' box" > "$work/failed"; exit 0; }
    focus "$found"
    snap "$png"
    qsos_are "$n" || { echo "$* was logged" > "$work/failed"; exit 0; }
    xdotool key Return                     # OK
    wait_gone "$title"
    focus_main
    keys ctrl+z                            # the entry wiped
}

qso 1 w1aw key:space "599 ct"
snap callrule-arrl10.png
cp "$log" "$work/arrl10.zob"

next_log wpx
qso 1 dl2xyz/4 key:space "59 14"
refused 'No Band' 1 callrule-no-band.png 4000.1
cp "$log" "$work/wpx.zob"

next_log cqww
qso 1 dl1abc key:space
refused 'Invalid Callsign' 1 callrule-leading-slash.png /k1abc key:space
xdotool key ctrl+l                         # Edit/Last Entry: the call box holds the call, selected
wait_window 'Edit Log Entry' || { echo "Ctrl+L showed no edit dialog" > "$work/failed"; exit 0; }
focus "$found"
keys End BackSpace d
snap callrule-edit-dialog.png
xdotool key Return                         # OK
wait_gone 'Edit Log Entry'
wait_until 30 "the corrected call in the log" grep -q '|DL1ABD|' <("$build/tools/zob-logdump" "$log")
focus_main
snap callrule-edited.png
typed k4xyz/kh6 key:space
snap callrule-zone-guess.png
xdotool key Return
wait_qsos 2
cp "$log" "$work/cqww.zob"
end_program
INNER
} > "$work/session.sh"
xvfb_run_session

fail=0
expect "$work/arrl10.zob" 'qsos=1( |$)' 'ARRL 10 m: not one QSO in the log'
expect "$work/arrl10.zob" '^1\|[^|]*\|[^|]*\|[0-9]+\|W1AW\|1\|[^|]*\|CT\|' \
    'ARRL 10 m: W1AW, Space, "599 CT" is not logged as W1AW with CT'
expect "$work/wpx.zob" 'qsos=1( |$)' 'WPX: 4000.1 was logged'
expect "$work/wpx.zob" '^1\|[^|]*\|[^|]*\|[0-9]+\|DL2XYZ/4\|1\|14\|' \
    'WPX: DL2XYZ/4, Space, "59 14" is not logged as DL2XYZ/4 with serial 14'
expect "$work/cqww.zob" 'qsos=2( |$)' 'CQ WW: /K1ABC was logged, or K4XYZ/KH6 was not'
expect "$work/cqww.zob" '^1\|[^|]*\|[^|]*\|[0-9]+\|DL1ABD\|' 'CQ WW: the edit did not store DL1ABD'
expect "$work/cqww.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|K4XYZ/KH6\|2\|31\|' \
    'CQ WW: K4XYZ/KH6, Space, Enter did not store the guessed zone 31'
[ "$fail" -eq 0 ] || exit 1
echo "PASS: look at $out/callrule-*.png"
