#!/bin/bash
# A box never holds a transmitter keyed, on an X server with the simulators: a K3 on Com03 keyed by CAT
# (Preferences: CW PTT on, "Use Rig Control") and the keyer chip on Com05 sending the CW. CQ WW CW:
# 5qq and Insert (the delivered "@ 5NN ZN"); once the chip keys its first character, "11" and Enter right behind it bring
# the question "5QQ is not the usual form of a callsign...". While the question is up the chip keys the
# message to its end, the K3 gets its PTT-off ("RX;") and is polled again; then N (once the question
# takes keys) refuses the QSO, and nothing more is keyed. Then, with the TU message sent by Enter (F5,
# "TU $"), the same once more answered Y: 5QQ is logged and TU keys no correction, as 5QQ is the call
# Insert keyed and Enter stored (a correction of no call, "*TU", was keyed after a question).
# Screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/keyed-box-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

xvfb_k3_keyed_by_cat "$src" "$work"
sed -i -e 's/^CWSendbyWinkey=[^\r]*/CWSendbyWinkey=True/' -e 's/^CWActivated=[^\r]*/CWActivated=True/' \
    -e 's/^WinkeyComPort=[^\r]*/WinkeyComPort=Com05/' -e 's/^LogandSendF5Enabled=[^\r]*/LogandSendF5Enabled=True/' "$ini"
grep -q '^CWSendbyWinkey=True' "$ini" && grep -q '^LogandSendF5Enabled=True' "$ini" ||
    { echo "FAIL: the settings were not edited"; exit 1; }
"$build/tools/zob-keyersim" > "$work/chip.log" &
xvfb_note_pid $!
wait_file "$work/chip.log"
printf 'Com05=%s\r\n' "$(head -1 "$work/chip.log")" >> "$work/data/zobwin/devices.ini"
{
    xvfb_session_start "$build" "$work" cqww "Tab Down"
    cat <<'INNER'
xdotool key --delay 300 alt+r Return Return            # Radio/WK, Start Radio Control, Radio 1
wait_grep "$work/k3.log" ' tx '
idle
open_winkey
xdotool type --delay 120 5qq
idle
k3=$(wc -l < "$work/k3.log")
echo "$k3" > "$work/k3-start"
chip=$(wc -l < "$work/chip.log")
n=$(wc -l < "$work/program.log")
xdotool key Insert
wait_after "$work/chip.log" "$chip" ' key 5 start$'   # the chip keys the call's first character
stream $'11\n'
wait_window 'Unusual Callsign' || { echo "Enter on 5QQ11 asked nothing" > "$work/failed"; exit 0; }
box=$found
snap keyed-box-asked.png
# The message ends and the K3 receives, and is polled, with the question still up.
wait_after "$work/chip.log" "$chip" ' key Z start$' &&
    wait_after "$work/chip.log" "$at" ' key N end$' || { echo "the chip did not key the message to its end" > "$work/failed"; exit 0; }
wait_after "$work/k3.log" "$k3" ' ptt off$' || { echo "the K3 stayed in transmit behind the question" > "$work/failed"; exit 0; }
wait_after "$work/k3.log" "$at" ' rx ' || { echo "the K3 was not polled behind the question" > "$work/failed"; exit 0; }
window_shown "$box" || { echo "the question closed before the K3 was back on receive" > "$work/failed"; exit 0; }
snap keyed-box-received.png
wait_after "$work/program.log" "$n" 'the question "Unusual Callsign" takes keys'
wait_keyboard "$box" "the question 'Unusual Callsign'"
xdotool key n                                          # No: 5QQ is not logged
wait_until 30 "the question to close" not window_shown "$box"
idle
working_qsos > "$work/qsos-refused"
wc -l < "$work/k3.log" > "$work/k3-end"
wc -l < "$work/chip.log" > "$work/chip-end"

# Once more, answered Yes: Enter logs 5QQ and sends F5, the TU message.
wait_keyboard "$w" "the main window after the question"
xdotool key Escape
idle
xdotool type --delay 120 5qq
idle
chip=$(wc -l < "$work/chip.log")
n=$(wc -l < "$work/program.log")
xdotool key Insert
wait_after "$work/chip.log" "$chip" ' key 5 start$'
stream $'11\n'
wait_window 'Unusual Callsign' || { echo "Enter on 5QQ11 asked nothing the second time" > "$work/failed"; exit 0; }
box=$found
wait_after "$work/chip.log" "$chip" ' key Z start$'
wait_after "$work/program.log" "$n" 'the question "Unusual Callsign" takes keys'
wait_keyboard "$box" "the question 'Unusual Callsign' again"
tu=$(wc -l < "$work/chip.log")
echo "$tu" > "$work/chip-tu"
xdotool key y                                          # Yes: 5QQ is logged, F5 keys TU
wait_qsos 1
wait_after "$work/chip.log" "$tu" ' key U end$' || { echo "Enter sent no TU message" > "$work/failed"; exit 0; }
idle
cp "$(working_log)" "$work/cqww.zob"
end_program
INNER
} > "$work/session.sh"
xvfb_run_session
echo quit >&3

fail=0
keyed=$(head -n "$(cat "$work/chip-end")" "$work/chip.log" | awk '$2 == "key" && $4 == "start" { printf "%s", $3 }')
echo "the chip keyed: $keyed"
[ "$keyed" = 5QQ5NNZN ] || { echo "FAIL: the chip keyed '$keyed', not the message 5QQ 5NN ZN once"; fail=1; }
ptt=$(sed -n "$(( $(cat "$work/k3-start") + 1 )),$(cat "$work/k3-end")p" "$work/k3.log" | awk '$2 == "ptt" { printf "%s ", $3 }')
echo "the K3's PTT: $ptt"
[ "$ptt" = "on off " ] || { echo "FAIL: the K3 was not keyed once and released once"; fail=1; }
[ "$(cat "$work/qsos-refused")" = 0 ] || { echo "FAIL: the refused 5QQ was logged"; fail=1; }
expect "$work/cqww.zob" '^1\|[^|]*\|[^|]*\|[0-9]+\|5QQ\|' '5QQ was not logged after Yes'
tu=$(tail -n +"$(( $(cat "$work/chip-tu") + 1 ))" "$work/chip.log" | awk '$2 == "rx" { printf "%s ", $3 }')
echo "the chip received for TU: $tu"
[[ "$tu" == *"54 55 "* && "$tu" != *"2A "* ]] ||
    { echo "FAIL: the TU message after Yes was not TU alone (a correction of no call?)"; fail=1; }
[ $fail -eq 0 ] && echo "PASS: behind the question the message went out whole and the K3 went back to receive," \
    "and TU after Yes keyed no correction; screenshots in $out"
exit $fail
