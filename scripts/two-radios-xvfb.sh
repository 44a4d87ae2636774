#!/bin/bash
# Two radios tried as a new user would, on an X server: a simulated K3 on Com03 and a simulated Icom
# (5C, 21 025.00) on Com04, zobwin130 in a fresh per-user folder, File/New CQ WW CW, both radios
# started, and the keyer chip (zob-keyersim on Com05) opened to send the CW. F4, set to "QSY %", keys
# radio 2's frequency in kHz. A call sent with Insert, then the F6 "TU": without Ctrl+R the K3 gets
# no RIT clear, after Ctrl+R it gets "RC;". "7030" and Enter tune the K3 (FA00007030000; at once, MD3;
# after its next reply); a QSO; F9 and a QSO on radio 2; Ctrl+F9 swaps the radios (each simulator logs the other's frequency); a
# third QSO; Radio/WK, Test with "Display Comm Messages" and "freq?". zob-logdump reads the three QSOs
# back with radio, band and frequency. Screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/two-radios-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import, xclip)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

xvfb_two_radio_settings "$src" "$work"
"$build/tools/zob-radiosim" --family k3 --freq 14025 --link "$work/k3" < /dev/null > "$work/k3.log" &
xvfb_note_pid $!
"$build/tools/zob-radiosim" --family icom --addr 5C --freq 21025 --link "$work/icom" < /dev/null > "$work/icom.log" &
xvfb_note_pid $!
"$build/tools/zob-keyersim" > "$work/keyer.log" &
xvfb_note_pid $!
wait_until 30 "the simulators' terminals" test -e "$work/k3" -a -e "$work/icom" -a -s "$work/keyer.log"
# CW by the chip on Com05; CQ WW's F4 message (the fourth line of its CW messages) becomes "QSY %".
printf 'Com05=%s\r\n' "$(head -1 "$work/keyer.log")" >> "$work/data/zobwin/devices.ini"
sed -i -e 's/^CWSendbyWinkey=[^\r]*/CWSendbyWinkey=True/' -e 's/^CWActivated=[^\r]*/CWActivated=True/' \
    -e 's/^WinkeyComPort=[^\r]*/WinkeyComPort=Com05/' \
    -e '/^\[CW Macros - 03\]/{n;n;n;n;s/^[^\r]*/[RADIO0][PLAY1]QSY %/}' "$work/data/zobwin/zobwin129.ini"
{
    xvfb_session_start "$build" "$work" cqww "Tab Down"
    cat <<'INNER'
# A QSO with the call given, logged as the n-th.
qso() {
    xdotool type --delay 120 "$1"
    xdotool key space
    idle
    xdotool key Return
    wait_qsos "$2"
}
# The K3 has reported the frequency (its 11 digits in hexadecimal, as "IF" and "FA" carry them) in
# two replies: the program has polled again since it read the first.
k3_reports() { wait_lines "$work/k3.log" " tx .*$1" 2; idle; }
# The text the chip has keyed, and the part of it after the first N characters.
keyed() { sed -n 's/^[0-9]* key \(.\) start$/\1/p' "$work/keyer.log" | tr -d '\n'; }
keyed_since() { keyed | cut -c$(( $1 + 1 ))-; }
keyed_ends() { [[ "$(keyed_since "$1")" == *"$2" ]]; }
# KEYS pressed, then waits until the chip has keyed what they sent, which ends with TAIL; that text
# in $sent.
send() {
    local mark
    mark=$(keyed | wc -c)
    xdotool key "$1"
    wait_until 60 "the chip to key '...$2'" keyed_ends "$mark" "$2"
    sent=$(keyed_since "$mark")
}
# Insert with a call, then F6 ("TU"); the K3's "RC;" (52433B) counted once it has answered two more
# polls, as the radio sends what it is asked after a reply. The Esc that clears the entry comes once the
# chip has keyed the U whole: an Esc while it is keyed would cut the message instead (and keep the call).
call_then_tu() {
    xdotool type --delay 120 "$1"
    send Insert "5NN ZN"
    local ended
    ended=$(grep -c ' key U end$' "$work/keyer.log" || true)
    send F6 TU
    wait_until 60 "the chip to end the U of TU" lines_at_least "$work/keyer.log" ' key U end$' $(( ended + 1 ))
    local polled
    polled=$(grep -c ' tx ' "$work/k3.log")
    wait_until 30 "two more K3 polls" lines_at_least "$work/k3.log" ' tx ' $(( polled + 2 ))
    grep -c ' rx 52433B' "$work/k3.log" > "$work/rit-clears-$2" || true
    xdotool key Escape
    idle
}
start_both_radios
open_winkey
# "%": radio 2's frequency, once its label shows it.
wait_lines "$work/icom.log" ' tx ' 3
idle
send F4 21025
echo "$sent" > "$work/percent-keyed"
call_then_tu w1aw plain
xdotool key ctrl+r
call_then_tu k2aa ctrl-r
snap two-radios-rit-clear.png
xdotool type --delay 120 "7030"
xdotool key Return
wait_grep "$work/k3.log" ' rx 464130303030373033303030303B'   # FA00007030000;
wait_grep "$work/k3.log" ' rx 4D44333B'                       # MD3;
k3_reports 3030303037303330
qso dl1abc 1
xdotool key F9
snap two-radios-r2.png
qso ja1aaa 2
xdotool key ctrl+F9
wait_grep "$work/k3.log" ' set freq=21025.00'
wait_grep "$work/icom.log" ' set freq=7030.00'
k3_reports 3030303231303235
qso k1abc 3
snap two-radios-swapped.png
xdotool key --delay 300 alt+r Down Down Return         # Radio/WK, Test
wait_window 'Communications Test'
t=$found
# The program gives the window the keyboard as it shows it (nothing here does); the clicks on it leave
# the keyboard there, the pointer off every window after them.
wait_keyboard "$t" "the window 'Communications Test' once Radio/WK, Test showed it"
click "$t" 16 120                                      # Display Comm Messages
click "$t" 40 36                                       # freq?
away
# The window's text as the operator would copy it: a click into the text, select all, copy, read the
# clipboard; until it shows the K3's reply. Each try may wait seconds for a program kept busy by the
# polls it displays.
test_text() {
    click "$t" 100 200
    away
    xdotool key ctrl+a ctrl+c
    idle
    timeout 10 xclip -o -selection clipboard > "$work/test-window.txt"
    grep -q '^49 46 30 30 30 32 31 30 32 35 30 30 30 ' "$work/test-window.txt"
}
wait_until 120 "the test window to show the K3's reply" test_text || true
snap two-radios-test-window.png
end_program
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb_run "$work/session.sh"

log="$work/data/zobwin/!temp%!!.zbb"
dump=$("$build/tools/zob-logdump" "$log")
echo "$dump"
fail=0
grep -q ' rx 464130303030373033303030303B' "$work/k3.log" || { echo "FAIL: the K3 never got FA00007030000;"; fail=1; }
grep -q ' rx 4D44333B' "$work/k3.log" || { echo "FAIL: the K3 never got MD3;"; fail=1; }
grep -q ' set freq=21025.00' "$work/k3.log" || { echo "FAIL: the swap did not give the K3 the Icom's frequency"; fail=1; }
grep -q ' set freq=7030.00' "$work/icom.log" || { echo "FAIL: the swap did not give the Icom the K3's frequency"; fail=1; }
# n|date|time|band-mode|call|...|freq|radio
grep -q '^1|[^|]*|[^|]*|4|DL1ABC|.*|7030[.0]*|1$' <<< "$dump" || { echo "FAIL: QSO 1 is not on 40 m at 7030 from radio 1"; fail=1; }
grep -q '^2|[^|]*|[^|]*|2|JA1AAA|.*|21025[.0]*|2$' <<< "$dump" || { echo "FAIL: QSO 2 is not on 15 m at 21025 from radio 2"; fail=1; }
grep -q '^3|[^|]*|[^|]*|2|K1ABC|.*|21025[.0]*|1$' <<< "$dump" || { echo "FAIL: QSO 3 is not on 15 m at 21025 from radio 1"; fail=1; }
# The test window shows the K3's traffic in hexadecimal: "freq?" sent as IF; and the reply with the
# frequency the swap gave it (IF00021025000...).
grep -q '^49 46 3B' "$work/test-window.txt" || { echo "FAIL: the test window does not show the IF; sent"; fail=1; }
grep -q '^49 46 30 30 30 32 31 30 32 35 30 30 30 ' "$work/test-window.txt" ||
    { echo "FAIL: the test window does not show the K3's reply at 21025"; fail=1; }
# "%" on radio 1 keys radio 2's label frequency (a blank before it, from the label).
[ "$(cat "$work/percent-keyed")" = "QSY  21025" ] ||
    { echo "FAIL: F4 \"QSY %\" keyed '$(cat "$work/percent-keyed")', not 'QSY  21025'"; fail=1; }
[ "$(cat "$work/rit-clears-plain")" = 0 ] || { echo "FAIL: a TU without Ctrl+R cleared the RIT"; fail=1; }
[ "$(cat "$work/rit-clears-ctrl-r")" = 1 ] || { echo "FAIL: a TU after Ctrl+R did not send the K3 one RC;"; fail=1; }
[ $fail -eq 0 ] && echo "PASS: the \"%\" macro and the RIT clear by the chip, QSY, F9, the swap and the test window; three QSOs with their radios; screenshots in $out"
exit $fail
