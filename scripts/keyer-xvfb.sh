#!/bin/bash
# The keyer chip tried on an X server: zob-keyersim runs on a pseudo-terminal, devices.ini maps Com05
# to it, the settings send CW by the chip on Com05; zobwin130 starts, File/New opens a CW contest and
# Radio/WK / Winkey / Open Winkey opens the chip, a call and Insert send the exchange. The version box must
# show, and the simulator's log must hold the open sequence, the settings upload and the keyed text.
# Then Preferences (Ctrl+P) left with OK must upload the settings to the open chip again.
# Screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/keyer-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

"$build/tools/zob-keyersim" > "$work/sim.log" &
xvfb_note_pid $!
wait_file "$work/sim.log"
slave=$(head -1 "$work/sim.log")
appdir="$work/data/zobwin"
mkdir -p "$appdir"
printf '[Com]\nCom05=%s\n' "$slave" > "$appdir/devices.ini"
sed -e 's/^CWSendbyWinkey=.*/CWSendbyWinkey=True/' -e 's/^CWActivated=.*/CWActivated=True/' \
    -e 's/^WinkeyComPort=.*/WinkeyComPort=Com05/' "$src/data/zobwin129.ini" > "$appdir/zobwin129.ini"

{
    xvfb_session_start "$build" "$work" cwo   # CWO, a CW contest
    cat <<'INNER'
open_winkey keyer-opened.png                 # the chip's version box photographed
snap keyer-open.png
xdotool type --delay 150 q1abc               # a call, then Insert sends the exchange message by the chip
xdotool key Insert
wait_grep "$work/sim.log" ' key E end$'      # the chip has keyed the message, "Q1ABC 1 NAME", to its last E
snap keyer-sent.png
before=$(grep -c ' rx ' "$work/sim.log")
echo "$before" > "$work/before-prefs"
xdotool key ctrl+p
wait_window Preferences
read_box "$found" "Preferences"               # the program gives it the keyboard
xdotool key Return                           # OK
wait_gone Preferences
if ! wait_lines "$work/sim.log" ' rx ' $(( before + 28 )); then   # the upload's 28 bytes
    echo "Preferences OK sent the chip fewer than the upload's 28 bytes" > "$work/failed"
fi
end_program
INNER
} > "$work/session.sh"
xvfb_run_session

rx=$(awk '$2 == "rx" { printf "%s ", $3 }' "$work/sim.log")
echo "simulator received: $rx"
grep -q '^13 13 13 13 00 04 43 00 0B 00 02 05 14 14 00 ' <<< "$rx" || { echo "FAIL: no open sequence and upload"; exit 1; }
grep -q '0A 02 00 ' <<< "$rx" || { echo "FAIL: the speed was not handed to the pot"; exit 1; }
keyed=$(awk '$2 == "key" && $4 == "start" { printf "%s", $3 }' "$work/sim.log")
echo "simulator keyed: $keyed"
[ "$keyed" = Q1ABC1NAME ] || { echo "FAIL: the chip did not key the exchange message, Q1ABC 1 NAME"; exit 1; }
# The upload: the speed pot's range (20..40), the pot asked for, then each a clear and a parameter:
# sidetone 666 Hz on, pins (key output 2), mode Iambic B, lead and tail 20 and 30 ms, no key
# compensation, dash-dot ratio 3, weighting 0.
upload='05 14 14 00 0A 07 0A 01 06 0A 09 0A 0A 0E 05 0A 04 02 03 0A 11 00 0A 17 32 0A 03 32 '
after=$(awk -v n="$(cat "$work/before-prefs")" '$2 == "rx" && ++i > n { printf "%s ", $3 }' "$work/sim.log")
echo "simulator received after Preferences OK: $after"
[[ "$after" == *"$upload"* ]] || { echo "FAIL: Preferences OK did not upload the settings to the open chip"; exit 1; }
echo "PASS: the chip was opened and loaded and keyed the exchange, and Preferences OK loaded it again; screenshots in $out"
