#!/bin/bash
# The radios' voice memories tried on an X server as a new user would: a phone log (CQ WW SSB), its voice panel,
# Setup K3/Icom Msgs, Radio 1 Setup. "K3 Auto Calibrate" with no radio started says "K3 Not Connected
# or Activated". Then Icom, F1 and F2 ticked, F1 timed by hand (Start, 3 s, Stop: about "3.0"), OK:
# the F1 label reads "R1:Icom M1/R2:Empty" and the settings file about 3000 for IcomMsgLength(1,1); F1
# in the call field plays it with the panel's bar. Last a simulated K3 with M2 at 5230 ms on Com03,
# radio 1 started, K3 chosen: "K3 Auto Calibrate" times F2 at about 5.2 s; F2 plays it and SIGTERM while
# it plays stops it on the way out ("K31;", "swt42;"). Screenshots go to
# <build>/test-output/xvfb/.
# Usage: scripts/voice-memories-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

dir="$work/data/zobwin"
mkdir -p "$dir"
sed -e 's/^DVKSendMessageEnabled=[^\r]*/DVKSendMessageEnabled=True/' \
    -e 's/^Radio1ComPort=[^\r]*/Radio1ComPort=Com03/' -e 's/^Radio(1).Name=[^\r]*/Radio(1).Name=Elecraft K3/' \
    -e 's/^Radio1ComPollInterval=[^\r]*/Radio1ComPollInterval=300/' \
    "$src/data/zobwin129.ini" > "$dir/zobwin129.ini"
printf '[Com]\r\nCom03=%s\r\n' "$work/k3" > "$dir/devices.ini"
mkfifo "$work/k3.in"
settings="$dir/zobwin129.ini"
"$build/tools/zob-radiosim" --family k3 --memory 2=5230 --link "$work/k3" < "$work/k3.in" > "$work/k3.log" &
xvfb_note_pid $!
exec 3> "$work/k3.in"
wait_until 30 "the simulator's terminal" test -e "$work/k3"

# Control centres in the set-up window (pixels from its top left, 15 twips a pixel).
{
    xvfb_session_start "$build" "$work" cqww
    echo 'k3="110 45" icom="183 45" box1="28 95" box2="84 95" time1="100 151" startstop="84 214" auto="226 214" ok="96 326"'
    cat <<'INNER'
# Nothing here gives a window the keyboard: the program does (a box that comes, the main window when
# windows go), and the operator's clicks open the panel's menu, the pointer off every window after them.
# The set-up window from the panel's Setup menu (a click, then keys: the open menu takes them): Setup
# K3/Icom Msgs > Radio 1 Setup.
memories_setup() {
    click "$a" 20 10
    away
    xdotool key --delay 300 Down Right Return
    wait_window "K3/Icom Messages"
    d=$found
    xdotool windowmove "$d" 700 500
    idle
}
# A phone log shows the voice panel; View/DVK shows it when it is not up yet.
visible_dvk || { wait_keyboard "$w" "the main window before View/DVK"; xdotool key --delay 300 alt+v d; visible_dvk; }
a=$found
# Below the other windows, raised: with no window manager nothing else brings it to the top.
xdotool windowmove "$a" 450 680
xdotool windowraise "$a"
memories_setup
snap memories-setup-notype.png
click "$d" $k3
click "$d" $auto                             # no radio started: the K3 box
wait_window 'K3 Not Connected or Activated'
snap memories-k3-not-connected.png
read_box "$found" "the box 'K3 Not Connected or Activated'"
xdotool key Return
wait_gone 'K3 Not Connected or Activated'
click "$d" $icom
click "$d" $box1
click "$d" $box2
click "$d" $time1
# The operator times the memory by hand: Start, 3 s, Stop. The program starts its clock between Start
# sent (t1) and handled (t2) and stops it between Stop sent (t3) and handled (t4), so its figure lies
# between t3 - t2 and t4 - t1, however slowly a loaded machine hands it the clicks.
t1=$(date +%s%N)
xdotool mousemove --window "$d" $startstop click 1
idle
t2=$(date +%s%N)
sleep 3
t3=$(date +%s%N)
xdotool mousemove --window "$d" $startstop click 1
idle
t4=$(date +%s%N)
echo "$(( (t3 - t2) / 1000000 )) $(( (t4 - t1) / 1000000 ))" > "$work/hand-timing"
snap memories-icom-timed.png
click "$d" $ok
wait_gone "K3/Icom Messages"
snap memories-icom-labels.png
import -window "$a" "$work/panel-idle.rgb"
panel_idle() { import -window "$a" "$work/panel-now.rgb" && cmp -s "$work/panel-idle.rgb" "$work/panel-now.rgb"; }
wait_keyboard "$w" "the main window once the set-up window closed"
xdotool key F1
# The playing panel keeps the program busy: it is photographed once its look has changed, and then the
# memory's 3 s run until it looks as it did before F1 again.
wait_until 30 "the Icom memory to start" not panel_idle
import -window root "$out/memories-icom-playing.png"
wait_until 30 "the Icom memory to end" panel_idle
# The simulated K3 on Com03, radio 1 started, its memory M2 timed by the K3 itself.
wait_keyboard "$w" "the main window after the Icom memory played"
xdotool key --delay 300 alt+r Return Return   # Radio/WK, Start Radio Control, Radio 1
wait_grep "$work/k3.log" ' tx '
memories_setup
click "$d" $k3
click "$d" $auto
wait_grep "$work/k3.log" 'memory 2 stop' 60
snap memories-k3-calibrated.png
click "$d" $ok
wait_gone "K3/Icom Messages"
snap memories-k3-labels.png
# F2 in the call field plays M2 on the K3, and SIGTERM ends the program while it plays: the end stops
# the memory as Esc does, so the K3 reads "K31;" and "swt42;" after the memory's start.
wc -l < "$work/k3.log" > "$work/mark"
wait_keyboard "$w" "the main window once the set-up window closed again"
xdotool key F2
wait_after "$work/k3.log" "$(cat "$work/mark")" 'memory 2 start'
echo "$at" > "$work/played"
end_program TERM
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb_run "$work/session.sh"
echo quit >&3

fail=0
icomMs=$(tr -d '\r' < "$settings" | sed -n 's/^IcomMsgLength(1,1) =//p')
k3Ms=$(tr -d '\r' < "$settings" | sed -n 's/^K3MsgLength(1,2) =//p')
echo "IcomMsgLength(1,1) = $icomMs, K3MsgLength(1,2) = $k3Ms"
# Within the bounds the clicks set (at least 3 s), 150 ms either way (the figure is kept in tenths).
read -r shortest longest < "$work/hand-timing"
echo "Start to Stop: at least ${shortest} ms, at most ${longest} ms"
[ "${icomMs:-0}" -ge $(( shortest - 150 )) ] && [ "${icomMs:-0}" -le $(( longest + 150 )) ] ||
    { echo "FAIL: the hand timing is not the time between the clicks"; fail=1; }
# At least the memory's 5230 ms (kept in tenths); later by the polls a loaded machine delays.
[ "${k3Ms:-0}" -ge 5100 ] && [ "${k3Ms:-0}" -le 6300 ] || { echo "FAIL: the K3 did not time M2 at about 5.2 s"; fail=1; }
grep -q 'memory 2 start' "$work/k3.log" || { echo "FAIL: the simulated K3 never played M2"; fail=1; }
grep -q 'memory 2 stop' "$work/k3.log" || { echo "FAIL: the simulated K3 never ended M2"; fail=1; }
# After F2's start, "K31;" then "swt42;" (hex 4B33313B, 73777434323B) and the memory's stop.
played=$(cat "$work/played" 2>/dev/null || echo 999999)
tail -n +"$played" "$work/k3.log" | awk '/ rx 4B33313B$/ { k = 1 } k && / rx 73777434323B$/ { s = 1 } s && /memory 2 stop$/ { ok = 1 }
    END { exit !ok }' || { echo "FAIL: M2 played on after SIGTERM ended the program"; fail=1; }
[ $fail -eq 0 ] && echo "PASS: the K3 box without a radio, an Icom memory timed by hand and played, the K3's M2 timed by the K3 and stopped by SIGTERM; screenshots in $out"
exit $fail
