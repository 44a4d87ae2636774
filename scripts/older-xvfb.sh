#!/bin/bash
# The older build's voice panel tried on an X server as a new user would: a simulated K3 whose memory
# M1 plays 3 s on a pseudo-terminal mapped to "Com1", radio 1 a K3 there, SSB PTT by rig control and
# DVK messages on in zobwin125.ini. zobwin127 starts in an empty folder: a phone log (CQ WW SSB), radio
# 1 started, View/DVK; "&K3 Msg": Use F1 (M1) Only, Calibrate F1 (the program asks until the K3 reports
# the end), Set Length Adjustment: 1001 refused, 500 saved in zobwin125.ini; F1 plays M1. Last a
# 1.5 s WAV assigned to F5 (Setup Wav File Messages, Assign Sound Files) plays on ALSA's "null" device:
# the K3 gets the message's "TX;" and its own "RX;" (not the link's start-up one) about the clip's length
# apart. Then F5 again with a 20 s recording in the file, and SIGTERM while it plays: the program ends
# with status 0, and "RX;" follows that "TX;" in the K3's log within the end.
# Screenshots of the panel, its menu and the frame go to <build>/test-output/xvfb/.
# Usage: scripts/older-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

memoryMs=3000
dir="$work/data/zobwin"
mkdir -p "$dir"
sed -e 's/^DVKSendMessageEnabled=[^\r]*/DVKSendMessageEnabled=True/' \
    -e 's/^SSBPTTActivated=[^\r]*/SSBPTTActivated=True/' -e 's/^PTTByRigControl=[^\r]*/PTTByRigControl=True/' \
    -e 's/^Radio1ComPort=[^\r]*/Radio1ComPort=Com1/' -e 's/^Radio(1).Name=[^\r]*/Radio(1).Name=Elecraft K3/' \
    -e 's/^Radio1ComPollInterval=[^\r]*/Radio1ComPollInterval=300/' \
    "$src/data/zobwin125.ini" > "$dir/zobwin125.ini"
printf '[Com]\r\nCom1=%s\r\n[Sound]\r\nVoice=null\r\n' "$work/k3" > "$dir/devices.ini"
wavMs=1500 longMs=20000
python3 - "$work/cq.wav" $wavMs "$work/long.wav" $longMs <<'PY'
import math, struct, sys, wave
for path, ms in ((sys.argv[1], sys.argv[2]), (sys.argv[3], sys.argv[4])):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(8000)
        w.writeframes(b"".join(struct.pack("<h", int(6000 * math.sin(2 * math.pi * 500 * i / 8000)))
                               for i in range(int(ms) * 8)))
PY
mkfifo "$work/k3.in"
settings="$dir/zobwin125.ini"
"$build/tools/zob-radiosim" --family k3 --memory 1=$memoryMs --link "$work/k3" < "$work/k3.in" > "$work/k3.log" &
xvfb_note_pid $!
exec 3> "$work/k3.in"
wait_until 30 "the simulator's terminal" test -e "$work/k3"

{
    xvfb_session_start "$build" "$work" cqww | sed 's/zobwin130/zobwin127/g; s/ZOBWIN130/ZOBWIN127/g'
    echo "settings='$settings' wav='$work/cq.wav' long='$work/long.wav'"
    # Places on the voice panel in pixels from its top left, its menu bar included.
    echo 'k3menu="75 10" text="70 107" ok="41 133" setup="20 10"'
    cat <<'INNER'
# Radio/WK, Start Radio Control, Radio 1.
xdotool key --delay 300 alt+r Return Return
wait_grep "$work/k3.log" ' tx '
# Nothing here gives a window the keyboard: the program does (a dialog or box that comes, the panel for
# its own text boxes, the main window when they go), and the operator's clicks open the panel's menus,
# the pointer off every window after them.
visible_dvk || { wait_keyboard "$w" "the main window before View/DVK"; xdotool key --delay 300 alt+v d; visible_dvk; }
a=$found
# Below the other windows, raised: with no window manager nothing else brings it to the top.
xdotool windowmove "$a" 450 600
xdotool windowraise "$a"
snap older-panel.png
# "&K3 Msg" opened by a click, then keys (the open menu takes them).
click "$a" $k3menu
away
xdotool key --delay 300 Down Right
snap older-k3-menu.png
xdotool key Return                          # Use F1 (M1) Only
snap older-k3-active.png
click "$a" $k3menu
away
xdotool key --delay 300 Down Down Right Return   # Calibrate K3 Messages > F1 (M1) Only
wait_grep "$work/k3.log" 'memory 1 stop' 60
idle
click "$a" $k3menu
away
xdotool key --delay 300 Up Return               # Set Length Adjustment
idle
# The frame's text box takes the keys: the panel has the keyboard while the frame is up.
click "$a" $text
away
wait_keyboard "$a" "the panel with its adjustment frame up"
xdotool key ctrl+a
xdotool type --delay 100 1001
snap older-k3-frame.png
click "$a" $ok
wait_window "Invalid Adjustment Value"
snap older-k3-invalid.png
read_box "$found" "the box 'Invalid Adjustment Value'"
xdotool key Return
wait_gone "Invalid Adjustment Value"
click "$a" $text
away
wait_keyboard "$a" "the panel after the box 'Invalid Adjustment Value'"
xdotool key ctrl+a
xdotool type --delay 100 500
click "$a" $ok
wait_until 30 "the adjustment in the settings file" grep -q '^K3MsgLengthAdjustment=500' "$settings"
cp "$settings" "$work/after-adjust.ini"
wait_keyboard "$w" "the main window once the adjustment frame closed"
xdotool key F1
wait_lines "$work/k3.log" 'memory 1 start' 2
import -window root "$out/older-k3-playing.png"   # as it plays: no waiting for the busy program
wait_lines "$work/k3.log" 'memory 1 stop' 2 30
idle
# The WAV on F5: Setup > Setup Wav File Messages > Assign Sound Files > F-5 Key, the file, its label.
click "$a" $setup
away
xdotool key --delay 300 Down Down Right Down Down Right Down Down Down Down Return
file_dialog 'Choose a \.WAV file' "$wav"
# The label's editor on the panel has the keyboard once the file is chosen; Enter takes the label.
wait_keyboard "$a" "the panel's label editor"
xdotool key ctrl+a
xdotool type --delay 80 "CQ 1.5 s"
xdotool key Return
idle
wait_keyboard "$w" "the main window once the label was taken"
before=$(wc -l < "$work/k3.log")
xdotool key F5
wait_after "$work/k3.log" "$before" ' rx 54583B'   # the message's TX;
import -window root "$out/older-wav-playing.png"
wait_after "$work/k3.log" "$at" ' rx 52583B'       # its own RX;, after it
echo "$at" > "$work/first-rx"
snap older-wav-done.png
# The same key with a 20 s recording in its file (read again, as it changed), ended by SIGTERM while
# it plays: pressed at once, as the message's start leaves the keyboard with the call field.
cp "$long" "$wav"
before=$(wc -l < "$work/k3.log")
xdotool key F5
wait_after "$work/k3.log" "$before" ' rx 54583B'
echo "$at" > "$work/ended-tx"
end_program
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb_run "$work/session.sh"

fail=0
# What the ended program wrote before it was gone: the K3 reads it, and logs it, within the bound.
endedTx=$(cat "$work/ended-tx" 2>/dev/null || true)
if [ -n "$endedTx" ] && wait_after "$work/k3.log" "$endedTx" ' rx 52583B'; then
    endedRx=$at
else
    endedRx=
    echo "FAIL: the K3 got no RX; after the TX; of the message that SIGTERM ended: it is left transmitting"
    fail=1
fi
echo quit >&3

adjust=$(tr -d '\r' < "$work/after-adjust.ini" | sed -n 's/^K3MsgLengthAdjustment=//p')
[ "$adjust" = 500 ] || { echo "FAIL: K3MsgLengthAdjustment is '$adjust', not 500"; fail=1; }
# The calibration: "TQ;" every 20 ms after "swt21;" until the K3's "TQ0;", which the program times.
starts=$(grep -c 'memory 1 start' "$work/k3.log" || true)
[ "$starts" -ge 2 ] || { echo "FAIL: M1 played $starts times, not for the calibration and for F1"; fail=1; }
timed=$(awk '/memory 1 start/ && !s { s = $1 } s && $2 == "tx" && $3 == "5451303B" { print $1 - s; exit }' "$work/k3.log")
echo "The K3 reported the end of M1 ${timed:-?} ms after it started ($memoryMs ms long)"
# The upper bounds here and below only catch a program that stops asking or keying: a loaded machine
# delays its polls (their 20 ms cadence is a unit test's).
[ -n "$timed" ] && [ "$timed" -ge $memoryMs ] && [ "$timed" -le $(( memoryMs + 1000 )) ] ||
    { echo "FAIL: the calibration did not see the end of M1"; fail=1; }
# The WAV message keyed the K3 by CAT ("TX;", then its own "RX;") for about the clip's length.
firstRx=$(cat "$work/first-rx" 2>/dev/null || true)
timeOf() { [ -n "$1" ] && sed -n "${1}p" "$work/k3.log" | cut -d' ' -f1; }
tx=$(awk -v to="${firstRx:-0}" 'NR < to && $2 == "rx" && $3 == "54583B" { t = $1 } END { print t }' "$work/k3.log")
rx=$(timeOf "$firstRx")
echo "The WAV message keyed the K3 from ${tx:-?} to ${rx:-?} ms ($wavMs ms long)"
[ -n "$tx" ] && [ -n "$rx" ] && [ $(( rx - tx )) -ge $(( wavMs - 100 )) ] && [ $(( rx - tx )) -le $(( wavMs + 1000 )) ] ||
    { echo "FAIL: the WAV on F5 did not key the K3 for about its length"; fail=1; }
# The message SIGTERM ended went back to receive at the end, long before its recording would have.
tx=$(timeOf "$endedTx")
rx=$(timeOf "$endedRx")
echo "The message ended by SIGTERM keyed the K3 from ${tx:-?} to ${rx:-?} ms ($longMs ms long)"
[ -n "$tx" ] && [ -n "$rx" ] && [ $(( rx - tx )) -lt $(( longMs / 2 )) ] ||
    { echo "FAIL: the K3 was not taken to receive when the program ended"; fail=1; }
[ $fail -eq 0 ] && echo "PASS: M1 used and calibrated, 1001 refused and 500 saved, F1 played M1, F5 played its WAV, the program ended mid-message left the K3 receiving; screenshots in $out"
exit $fail
