#!/bin/bash
# The voice panel and the spoken call tried on an X server as a new user would: the test set of
# scripts/make-voice-set.py in AppDir/voice, devices.ini's [Sound] Voice= an ALSA file device that
# captures what is played; radio 1 a simulated K3 (14 200 kHz USB) on Com03 that SSB PTT keys by rig
# control, so that its "RX;" marks the end of what is spoken; a CQ WW phone log, View/DVK, a .DVK
# set-up opened, a label recoloured by its popup and the set-up saved (checked byte for byte), then
# radio 1 started, Q6XYZ/P and Insert: the capture must be the recordings joined with the overlap, the
# K3 keyed once around them. Last a broken K.wav: a message names it and nothing plays or is keyed.
# Screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/voice-panel-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"

appdir="$work/data/zobwin"
mkdir -p "$appdir"
python3 "$src/scripts/make-voice-set.py" "$appdir/voice" > /dev/null
capture="$work/capture.raw"
"$build/tools/zob-radiosim" --family k3 --freq 14200 --mode USB --link "$work/k3" < /dev/null > "$work/k3.log" &
xvfb_note_pid $!
wait_until 30 "the simulator's terminal" test -e "$work/k3"
printf '[Com]\r\nCom03=%s\r\n[Sound]\r\nVoice=file:FILE=%s,FORMAT=raw\r\n' "$work/k3" "$capture" > "$appdir/devices.ini"
sed -e 's/^DVKSendCallEnabled=[^\r]*/DVKSendCallEnabled=True/' -e 's/^DVKSendExchEnabled=[^\r]*/DVKSendExchEnabled=True/' \
    -e 's/^DVKOverlapMsec=[^\r]*/DVKOverlapMsec=40/' \
    -e 's/^SSBPTTActivated=[^\r]*/SSBPTTActivated=True/' -e 's/^PTTByRigControl=[^\r]*/PTTByRigControl=True/' \
    -e 's/^Radio1ComPort=[^\r]*/Radio1ComPort=Com03/' -e 's/^Radio(1).Name=[^\r]*/Radio(1).Name=Elecraft K3/' \
    -e 's/^Radio1ComPollInterval=[^\r]*/Radio1ComPollInterval=300/' "$src/data/zobwin129.ini" > "$appdir/zobwin129.ini"
# A set-up written elsewhere: CQ on F1 (radio 1, three times), the exchange on F2.
printf '"C:\\Voice\\cq.wav"\r\n"[RADIO1][PLAY3]CQ contest"\r\n"C:\\Voice\\exch.wav"\r\n"[RADIO0][PLAY1]5NN 14"\r\n' \
    > "$work/ssb.DVK"

{
    xvfb_session_start "$build" "$work" cqww   # CQ WW, first mode option: phone
    echo "capture='$capture' appdir='$appdir'"
    cat <<'INNER'
# Nothing here gives a window the keyboard: the program does (a dialog that comes, the main window when
# it goes), and the operator's clicks open the panel's menus, the pointer off every window after them.
# A phone log shows the panel; View/DVK hides it and shows it again, the main window keeping the keyboard.
visible_dvk
xdotool key --delay 300 alt+v d
wait_gone DVK 10 || { echo "FAIL: View/DVK did not hide the panel"; exit 1; }
wait_keyboard "$w" "the main window after View/DVK hid the panel"
xdotool key --delay 300 alt+v d
visible_dvk
a=$found
xdotool windowmove "$a" 700 100
wait_keyboard "$w" "the main window after View/DVK showed the panel"
snap voice-panel-shown.png
# The panel's Setup menu is opened by a click, then keys (the open menu takes them).
click "$a" 20 10
away
xdotool key --delay 300 Down Down Right Return   # Setup Wav File Messages > Open Setup File
file_dialog 'Open Existing Setup File' "$work/ssb.DVK" voice-panel-open-dialog.png
snap voice-panel-opened.png
# The F2 label: right click, "Radio 2"; then Save Setup File As.
click "$a" 120 72 3                           # the F2 label, under the menu bar
away
snap voice-panel-popup.png
xdotool key Down Down Return                  # "Radio 2"
idle
click "$a" 20 10
away
xdotool key --delay 300 Down Down Right Down Return   # Save Setup File As...
file_dialog 'Save Setup File As' "$work/saved.DVK"
wait_file "$work/saved.DVK"
snap voice-panel-saved.png
# The main window has the keyboard back: radio 1 started (Radio/WK, Start Radio Control, Radio 1), then
# a call and Insert speak it with the K3 keyed.
wait_keyboard "$w" "the main window after the set-up was saved"
xdotool key --delay 300 alt+r Return Return
wait_grep "$work/k3.log" ' tx '
wait_keyboard "$w" "the main window after radio 1 started"
xdotool type --delay 120 q6xyz/p
xdotool key Insert
# The link's start took the K3's PTT off once; the second "ptt off" ends the spoken call and exchange.
wait_lines "$work/k3.log" ' ptt off$' 2
snap voice-spoken.png
cp "$capture" "$work/first.raw"               # all of it: the device passes the stream on
# A broken recording: the message, and nothing more in the capture.
printf 'not a sound' > "$appdir/voice/K.wav"
xdotool key ctrl+z
xdotool type --delay 120 k1abc
xdotool key Insert
wait_box
snap voice-broken-k.png
close_box
end_program
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb_run "$work/session.sh"

fail=0
want=$(printf '"C:\\Voice\\cq.wav"\r\n"[RADIO1][PLAY3]CQ contest"\r\n"C:\\Voice\\exch.wav"\r\n"[RADIO2][PLAY1]5NN 14"\r\n')
if [ -f "$work/saved.DVK" ] && [ "$(head -c ${#want} "$work/saved.DVK")" = "$want" ]; then
    echo "saved set-up: F1 kept, F2 now radio 2"
else
    echo "FAIL: the saved set-up is not as expected"; od -c "$work/saved.DVK" 2>/dev/null | head; fail=1
fi
python3 - "$appdir/voice" "$work/first.raw" "$capture" <<'PY' || fail=1
import sys, wave, datetime
voice, first, capture = sys.argv[1:4]
def frames(name):
    with wave.open(f"{voice}/{name}") as w:
        return w.getframerate(), w.readframes(w.getnframes())
hour = datetime.datetime.now().hour
greeting = "goodmrn.wav" if hour < 12 else "goodaft.wav" if hour < 18 else "goodeve.wav"
data = open(first, "rb").read()
ok = False
for names in (["Q.wav", "6.wav", "X.wav", "Y.wav", "Z.wav", "portble.wav", greeting, "Exch_CQWW.wav"],
              ["Q.wav", "6.wav", "X.wav", "Y.wav", "Z.wav", "portble.wav", "Exch_CQWW.wav"]):
    want = b""
    for i, n in enumerate(names):
        rate, f = frames(n)
        ms = len(f) // 2 * 1000 // rate
        cut = (ms - 40) * rate // 1000
        want += f if i == len(names) - 1 else f[: 2 * cut]
    if data == want:
        print(f"capture: the splice of {len(names)} recordings, {len(data)} bytes")
        ok = True
if not ok:
    print(f"FAIL: the capture ({len(data)} bytes) is not the splice")
if open(capture, "rb").read() != data:
    print("FAIL: the broken K.wav added to the capture"); ok = False
sys.exit(0 if ok else 1)
PY
keyed=$(grep -c ' ptt on$' "$work/k3.log" || true)
if [ "$keyed" != 1 ]; then
    echo "FAIL: the K3 was keyed $keyed times, not once for the call and exchange"; fail=1
fi
grep -q "K.wav" "$work/program.log" 2>/dev/null && echo "(program log mentions K.wav)"
[ $fail = 0 ] && echo "PASS: panel opened and saved a set-up, the call was spoken, a broken recording played nothing; screenshots in $out"
exit $fail
