#!/bin/bash
# A cut stops the keying before it releases the transmitter, on an X server under openbox: a simulated K3
# (radio 1, Com03) and Icom (radio 2, Com04), both keyed by their CAT for CW (Preferences: CW PTT on,
# "Use Rig Control", F5 sent by Enter), the CW sent by the keyer chip's simulator (Com05). CQ WW CW, both
# radios started, the chip opened; F1's CQ on the K3 is cut three times once the chip keys it:
#   1. by Esc;
#   2. by F4, which then goes out whole on the K3;
#   3. by Yes to "Unusual Callsign" for 5QZ11 typed and Enter: 5QZ is logged and its TU cuts the CQ.
# Read from the program's own writes (strace attached to it, each write to a port in the order the
# program made it): the chip's clear (command 10) is the last thing written to the chip before each cut
# CQ's release ("RX;" to the K3), and the Icom is never told to transmit. Screenshots go to
# <build>/test-output/xvfb/cut-order-*.png.
# Usage: scripts/cut-order-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import, openbox, strace)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
command -v strace > /dev/null || { echo "FAIL: strace is not installed"; exit 1; }

xvfb_two_radios_and_chip "$work" -e 's/^LogandSendF5Enabled=[^\r]*/LogandSendF5Enabled=True/'
grep -q '^LogandSendF5Enabled=True' "$ini" || { echo "FAIL: the settings were not edited"; exit 1; }

{
    xvfb_program_start "$build" "$work" openbox
    xvfb_new_log cqww "Tab Down"
    cat <<'INNER'
start_both_radios
open_winkey
idle
# Every write of the program from here on, with the device it went to.
strace -f -y -xx -s 256 -e trace=write -e signal=none -o "$work/writes" -p "$pid" 2> "$work/strace.err" &
if ! wait_until 30 "strace attached" grep -q 'attached' "$work/strace.err"; then
    cp "$work/strace.err" "$work/untraced"    # tracing not permitted here (a container's seccomp)
    end_program
    exit 0
fi
# cq_cut HOW KEYS...: F1, and once the K3 transmits and the chip has begun to key the CQ, KEYS; then back
# once the K3 is in receive again after the cut.
cq_cut() {
    local how=$1 k c
    shift
    k=$(wc -l < "$work/k3.log")
    c=$(wc -l < "$work/chip.log")
    xdotool key F1
    wait_after "$work/k3.log" "$k" ' ptt on$' || { echo "F1 did not key the K3 ($how)" > "$work/failed"; exit 0; }
    wait_after "$work/chip.log" "$c" ' key Q start$' || { echo "the chip keyed nothing of the CQ ($how)" > "$work/failed"; exit 0; }
    "$@"
    wait_after "$work/k3.log" "$k" ' ptt off$' || { echo "the CQ was not cut by $how" > "$work/failed"; exit 0; }
}
cq_cut Esc xdotool key Escape
idle
snap cut-order-esc.png
n=$(grep -c ' ptt off$' "$work/k3.log")
cq_cut F4 xdotool key F4
# F4's own message, keyed whole after the cut, and the K3 in receive after it.
wait_until 60 "F4's message to end on the K3" lines_at_least "$work/k3.log" ' ptt off$' $(( n + 2 ))
idle
snap cut-order-f4.png
yes_cuts() {
    local p
    p=$(wc -l < "$work/program.log")
    xdotool type --delay 60 5qz11
    xdotool key Return
    wait_window 'Unusual Callsign' || { echo "Enter on 5QZ11 asked nothing" > "$work/failed"; exit 0; }
    box=$found
    wait_after "$work/program.log" "$p" 'the question "Unusual Callsign" takes keys'
    wait_keyboard "$box" "the question"
    xdotool key y
}
n=$(grep -c ' ptt off$' "$work/k3.log")
cq_cut Yes yes_cuts
wait_qsos 1
wait_until 60 "the TU to end on the K3" lines_at_least "$work/k3.log" ' ptt off$' $(( n + 2 ))
idle
snap cut-order-yes.png
end_program
INNER
} > "$work/session.sh"
xvfb_run_session
[ ! -e "$work/untraced" ] || { echo "SKIP: strace could not attach to the program: $(cat "$work/untraced")"; exit 77; }

# The writes as "device bytes", each in hexadecimal as strace gave them, one a line, in the order the
# program made them.
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
k3=$(hex "$(readlink -f "$work/k3")")
icom=$(hex "$(readlink -f "$work/icom")")
chip=$(hex "$(readlink -f "$(head -1 "$work/chip.log")")")
sed -n 's/^[0-9]* *write([0-9]*<\([^>]*\)>, "\([^"]*\)".*/\1 \2/p' "$work/writes" | sed 's/\\x//g' > "$work/written"
# The K3's PTT changes ("TX;" 54583b, "RX;" 52583b) and the Icom's transmit command, each release with
# what the chip was told last before it: "clear" when its clear (command 10, 0a) came after the last text
# it was given (a byte from 20 to 7f), else "text".
awk -v k3="$k3" -v icom="$icom" -v chip="$chip" '
    $1 == chip { for (i = 1; i < length($2); i += 2) { b = substr($2, i, 2)
                                                      if (b == "0a") last = "clear"; else if (b >= "20" && b <= "7f") last = "text" } }
    $1 == k3 && index($2, "54583b") { print "K3 transmit" }
    $1 == k3 && index($2, "52583b") { print "K3 receive, the chip told last: " (last == "" ? "nothing" : last) }
    $1 == icom && index($2, "fefe5ce01c0001fd") { print "Icom transmit" }' "$work/written" > "$work/order"
cat "$work/order"
fail=0
# The messages: the CQ cut by Esc, the CQ cut by F4, F4's own, the CQ cut by the TU, the TU; the cut
# ones are the first, second and fourth.
grep '^K3 receive' "$work/order" | sed 's/.*: //' | paste -sd' ' > "$work/releases"
read -r -a told < "$work/releases"
[ "${#told[@]}" -eq 5 ] || { echo "FAIL: not five releases of the K3: ${told[*]}"; fail=1; }
[ "${told[0]:-}/${told[1]:-}/${told[3]:-}" = clear/clear/clear ] ||
    { echo "FAIL: the cut CQs' releases did not each follow the chip's clear: ${told[*]}"; fail=1; }
! grep -q '^Icom transmit' "$work/order" || { echo "FAIL: the Icom was told to transmit"; fail=1; }
[ $fail -eq 0 ] && echo "PASS: Esc, F4 and a box's Yes each cut the CQ with the chip's clear written before the K3's release;" \
    "screenshots in $out"
exit $fail
