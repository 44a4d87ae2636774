#!/bin/bash
# F9 in the middle of a message, on an X server under openbox: a simulated K3 (radio 1, Com03) and Icom
# (radio 2, Com04), both keyed by their CAT for CW (Preferences: CW PTT on, "Use Rig Control"), the CW
# sent by the keyer chip's simulator (Com05). CQ WW CW, both radios started, the chip opened:
#   G4BB and Insert; once the K3 transmits and the chip keys the message, F9. The message goes on and
#   ends on the K3: the K3 goes back to receive ("ptt off") once the chip has keyed its last character,
#   and the Icom gets neither a PTT on nor off. The window names radio 2 for the next message then.
# The message is the K3's from its start to its end, whatever F9 chose meanwhile. Screenshots go to
# <build>/test-output/xvfb/f9-message-*.png.
# Usage: scripts/f9-message-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import, openbox)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

xvfb_two_radios_and_chip "$work"

{
    xvfb_program_start "$build" "$work" openbox
    xvfb_new_log cqww "Tab Down"
    cat <<'INNER'
start_both_radios
open_winkey
idle
xdotool type --delay 120 g4bb
idle
k=$(wc -l < "$work/k3.log")
i=$(wc -l < "$work/icom.log")
c=$(wc -l < "$work/chip.log")
xdotool key Insert
wait_after "$work/k3.log" "$k" ' ptt on$' || { echo "Insert did not key the K3" > "$work/failed"; exit 0; }
# The chip has begun to key the message: F9 comes in its middle.
wait_after "$work/chip.log" "$c" ' key B start$' || { echo "the chip keyed nothing of G4BB" > "$work/failed"; exit 0; }
xdotool key F9
# The screen while the chip keys the exchange (snap would wait for the program to idle, which it
# does only once the message has ended): "TX R1" and "Log R2".
wait_after "$work/chip.log" "$c" ' key 5 start$' || true
import -window root "$out/f9-message-during.png"
# The chip keys the message to its end, and then the K3 goes back to receive.
wait_after "$work/k3.log" "$k" ' ptt off$' 60 || { echo "the K3 was left transmitting after the message" > "$work/failed"; exit 0; }
idle
snap f9-message-after.png
# Two more polls of each radio: anything the message's end sent has reached them.
wait_until 30 "two more K3 polls" lines_at_least "$work/k3.log" ' tx ' $(( $(grep -c ' tx ' "$work/k3.log") + 2 ))
wait_until 30 "two more Icom polls" lines_at_least "$work/icom.log" ' tx ' $(( $(grep -c ' tx ' "$work/icom.log") + 2 ))
tail -n +"$(( k + 1 ))" "$work/k3.log" | grep -E ' ptt (on|off)$' | sed 's/^[0-9]* //' | paste -sd' ' > "$work/k3-ptt"
tail -n +"$(( i + 1 ))" "$work/icom.log" | grep -E ' ptt (on|off)$' | sed 's/^[0-9]* //' | paste -sd' ' > "$work/icom-ptt"
end_program
INNER
} > "$work/session.sh"
xvfb_run_session

fail=0
k3=$(cat "$work/k3-ptt")
icom=$(cat "$work/icom-ptt")
echo "the K3's PTT: $k3; the Icom's PTT: ${icom:-none}"
[ "$k3" = "ptt on ptt off" ] || { echo "FAIL: the K3 was not keyed once and released: $k3"; fail=1; }
[ -z "$icom" ] || { echo "FAIL: the Icom got PTT commands for a message it never sent: $icom"; fail=1; }
[ $fail -eq 0 ] && echo "PASS: F9 during Insert's message: the K3 keyed and released, the Icom untouched;" \
    "screenshots in $out"
exit $fail
