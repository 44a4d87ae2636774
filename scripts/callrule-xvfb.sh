#!/bin/bash
# The call rule in the real window on an X server, typed as an operator types what he hears: a blank in
# the exchange field goes back to the call field, and what follows is settled as the exchange.
#   ARRL 10 m: W1AW, Space, "599 CT": W1AW with CT is logged; JA1ABC, Space, "599 CT": the "Invalid
#     Entry" box (a station outside W/VE sends a serial), nothing logged; JA2ABC, Space, "599 123": logged
#     with serial 123; K1ABC/15, Space, "599 CT" (K1ABC/15CT in the call field): the "Invalid Callsign"
#     box, no question about a rare form, nothing logged.
#   WPX: DL2XYZ/4, Space, "59 14": DL2XYZ/4 with serial 14; 4000.1 and Enter: the "No Band" box, nothing
#     logged; VK9X/W1AB (the hints shot) with serial 15 and W1AB/VK9X with 16: the one prefix VK9X of
#     Christmas Island however the call is written; VK1ANZAC/6 with 17, asked about and Yes: VK6;
#     2/6/N, Space, "59 18": the "Invalid Callsign" box (the N is no letter of a call), nothing logged.
#   CQ WW: DL1ABC logged; /K1ABC, Space, Enter: the "Invalid Callsign" box, nothing logged. Ctrl+L on
#     DL1ABC, End, BackSpace, D and Enter: DL1ABD is stored, without a blank. K4XYZ/KH6, Space: the
#     zone guessed is Hawaii's 31 (not the home call's 05), and Enter on the guess stores zone 31.
#     DL17UBOOT (in MASTER.SCP) is logged with no box; VK100ANZAC brings the "Unusual Callsign" question:
#     Enter on it (No) logs nothing, Alt+Y (Yes) logs it. OH/DL1ABC, VK/K1ABC and M/K3XYZ, Space: the
#     hints shot, Enter on the zone guessed stores the country the prefix names as written (OH, VK, G)
#     and its zone (15, 30, 14), not the one of OH0 or VK0, nor the home call's. K2ABC/15 and DL1ABC/123:
#     the zone after the area, K2ABC/1 in zone 5 and DL1ABC/1 in zone 23 counted as DL; K1ABC/12345:
#     the "Invalid Zone" box, nothing logged (never K1ABC/1234). W1ABC/VP2V and EF6/K1ABC, Space, Enter:
#     the British Virgin Islands in zone 8 (a prefix after the call that ends in a letter) and the
#     Balearic Islands in zone 14 (the prefix EF6, not the exact call EF6 of Spain). K1ABC/6/N, Space,
#     Enter: the USA's sixth area in zone 3 (the licence mark leaves the area). W1AW1234 (the hints shot:
#     no zone guessed) and Enter: the "Invalid Callsign" box, nothing logged.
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
    read_box "$found" "the box '$title' ($png)"   # the program gives it the keyboard, nothing here does
    snap "$png"
    qsos_are "$n" || { echo "$* was logged" > "$work/failed"; exit 0; }
    xdotool key Return                     # OK
    wait_gone "$title"
    wait_keyboard "$w" "the main window after the box '$title' ($png)"
    keys ctrl+z                            # the entry wiped
}

qso 1 w1aw key:space "599 ct"
snap callrule-arrl10.png
refused 'Invalid Entry' 1 callrule-arrl10-dx-no-serial.png ja1abc key:space "599 ct"
qso 2 ja2abc key:space "599 123"
refused 'Invalid Callsign' 2 callrule-arrl10-digits-after-area.png k1abc/15 key:space "599 ct"
cp "$log" "$work/arrl10.zob"

unusual() {   # unusual: Enter on the call typed brings the question about its form; its id in $found
    xdotool key Return
    wait_window 'Unusual Callsign' || { echo "Enter on an unusual call asked nothing" > "$work/failed"; exit 0; }
    read_box "$found" "the question 'Unusual Callsign'"
}

next_log wpx
qso 1 dl2xyz/4 key:space "59 14"
refused 'No Band' 1 callrule-no-band.png 4000.1
typed vk9x/w1ab
snap callrule-wpx-vk9x-w1ab.png
qso 2 key:space "59 15"
qso 3 w1ab/vk9x key:space "59 16"
typed vk1anzac/6 key:space "59 17"
unusual
xdotool key alt+y                          # Yes
wait_gone 'Unusual Callsign'
wait_qsos 4
wait_keyboard "$w" "the main window after Yes to VK1ANZAC/6"
refused 'Invalid Callsign' 4 callrule-wpx-2-6-n.png 2/6/n key:space "59 18"
cp "$log" "$work/wpx.zob"

next_log cqww
qso 1 dl1abc key:space
refused 'Invalid Callsign' 1 callrule-leading-slash.png /k1abc key:space
xdotool key ctrl+l                         # Edit/Last Entry: the call box holds the call, selected
wait_window 'Edit Log Entry' || { echo "Ctrl+L showed no edit dialog" > "$work/failed"; exit 0; }
read_box "$found" "the edit dialog"
keys End BackSpace d
snap callrule-edit-dialog.png
xdotool key Return                         # OK
wait_gone 'Edit Log Entry'
wait_until 30 "the corrected call in the log" grep -q '|DL1ABD|' <("$build/tools/zob-logdump" "$log")
wait_keyboard "$w" "the main window after the edit dialog"
snap callrule-edited.png
typed k4xyz/kh6 key:space
snap callrule-zone-guess.png
xdotool key Return
wait_qsos 2
qso 3 dl17uboot key:space 14
typed vk100anzac key:space 30
unusual
snap callrule-unusual.png
xdotool key Return                         # No, the default
wait_gone 'Unusual Callsign'
qsos_are 3 || { echo "Enter on the question logged VK100ANZAC" > "$work/failed"; exit 0; }
wait_keyboard "$w" "the main window after No to VK100ANZAC"
snap callrule-unusual-no.png
unusual
xdotool key alt+y                          # Yes
wait_gone 'Unusual Callsign'
wait_qsos 4
wait_keyboard "$w" "the main window after Yes to VK100ANZAC"
snap callrule-unusual-yes.png
hinted() {   # hinted N PNG KEYS...: the keys typed, the hints shot, Enter on the zone guessed: QSO N
    local n=$1 png=$2
    shift 2
    typed "$@"
    snap "$png"
    xdotool key Return
    wait_qsos "$n"
}
hinted 5 callrule-oh-dl1abc.png oh/dl1abc key:space
hinted 6 callrule-vk-k1abc.png vk/k1abc key:space
hinted 7 callrule-m-k3xyz.png m/k3xyz key:space
hinted 8 callrule-k2abc-15.png k2abc/15
hinted 9 callrule-dl1abc-123.png dl1abc/123
refused 'Invalid Zone' 9 callrule-k1abc-12345.png k1abc/12345
hinted 10 callrule-w1abc-vp2v.png w1abc/vp2v key:space
hinted 11 callrule-ef6-k1abc.png ef6/k1abc key:space
hinted 12 callrule-k1abc-6-n.png k1abc/6/n key:space
typed w1aw1234
snap callrule-w1aw1234-hints.png
refused 'Invalid Callsign' 12 callrule-w1aw1234.png
cp "$log" "$work/cqww.zob"
end_program
INNER
} > "$work/session.sh"
xvfb_run_session

fail=0
expect "$work/arrl10.zob" 'qsos=2( |$)' 'ARRL 10 m: not two QSOs in the log'
expect "$work/arrl10.zob" '^1\|[^|]*\|[^|]*\|[0-9]+\|W1AW\|1\|[^|]*\|CT\|' \
    'ARRL 10 m: W1AW, Space, "599 CT" is not logged as W1AW with CT'
expect "$work/arrl10.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|JA2ABC\|2\|123\|' \
    'ARRL 10 m: JA2ABC, Space, "599 123" is not logged with serial 123'
expect "$work/wpx.zob" 'qsos=4( |$)' 'WPX: 4000.1 or 2/6/N was logged or a call of VK9X or VK1ANZAC/6 was not'
expect "$work/wpx.zob" '^1\|[^|]*\|[^|]*\|[0-9]+\|DL2XYZ/4\|1\|14\|' \
    'WPX: DL2XYZ/4, Space, "59 14" is not logged as DL2XYZ/4 with serial 14'
expect "$work/cqww.zob" 'qsos=12( |$)' \
    'CQ WW: not twelve QSOs (/K1ABC, VK100ANZAC with No, K1ABC/12345 or W1AW1234 logged?)'
expect "$work/cqww.zob" '^1\|[^|]*\|[^|]*\|[0-9]+\|DL1ABD\|' 'CQ WW: the edit did not store DL1ABD'
expect "$work/cqww.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|K4XYZ/KH6\|2\|31\|' \
    'CQ WW: K4XYZ/KH6, Space, Enter did not store the guessed zone 31'
expect "$work/cqww.zob" '^3\|[^|]*\|[^|]*\|[0-9]+\|DL17UBOOT\|' 'CQ WW: DL17UBOOT is not logged'
expect "$work/cqww.zob" '^4\|[^|]*\|[^|]*\|[0-9]+\|VK100ANZAC\|' 'CQ WW: VK100ANZAC with Yes is not logged'
expect "$work/cqww.zob" '^5\|[^|]*\|[^|]*\|[0-9]+\|OH/DL1ABC\|5\|15\|OH\|' \
    'CQ WW: OH/DL1ABC is not counted as Finland in zone 15'
expect "$work/cqww.zob" '^6\|[^|]*\|[^|]*\|[0-9]+\|VK/K1ABC\|6\|30\|VK\|' \
    'CQ WW: VK/K1ABC is not counted as Australia in zone 30'
expect "$work/cqww.zob" '^7\|[^|]*\|[^|]*\|[0-9]+\|M/K3XYZ\|7\|14\|G\|' \
    'CQ WW: M/K3XYZ is not counted as England in zone 14'
expect "$work/cqww.zob" '^8\|[^|]*\|[^|]*\|[0-9]+\|K2ABC/1\|8\|5\|K\|' \
    'CQ WW: K2ABC/15 is not stored as K2ABC/1 in zone 5'
expect "$work/cqww.zob" '^9\|[^|]*\|[^|]*\|[0-9]+\|DL1ABC/1\|9\|23\|DL\|' \
    'CQ WW: DL1ABC/123 is not stored as DL1ABC/1 in zone 23 counted as DL'
expect "$work/wpx.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|VK9X/W1AB\|2\|15\|VK9X\|' \
    'WPX: VK9X/W1AB is not logged with the prefix VK9X of Christmas Island'
expect "$work/wpx.zob" '^3\|[^|]*\|[^|]*\|[0-9]+\|W1AB/VK9X\|3\|16\|VK9X\|' \
    'WPX: W1AB/VK9X is not logged with the prefix VK9X, the one of VK9X/W1AB'
expect "$work/wpx.zob" '^4\|[^|]*\|[^|]*\|[0-9]+\|VK1ANZAC/6\|4\|17\|VK6\|' \
    'WPX: VK1ANZAC/6 is not logged with the prefix VK6 of its area'
expect "$work/cqww.zob" '^12\|[^|]*\|[^|]*\|[0-9]+\|K1ABC/6/N\|12\|3\|K\|' \
    'CQ WW: K1ABC/6/N is not counted as the USA in zone 3'
expect "$work/cqww.zob" '^10\|[^|]*\|[^|]*\|[0-9]+\|W1ABC/VP2V\|10\|8\|VP2V\|' \
    'CQ WW: W1ABC/VP2V is not counted as the British Virgin Islands in zone 8'
expect "$work/cqww.zob" '^11\|[^|]*\|[^|]*\|[0-9]+\|EF6/K1ABC\|11\|14\|EA6\|' \
    'CQ WW: EF6/K1ABC is not counted as the Balearic Islands (not the exact call EF6 of Spain)'
[ "$fail" -eq 0 ] || exit 1
echo "PASS: look at $out/callrule-*.png"
