#!/bin/bash
# The preferences dialog tried as a new user would, on an X server: zobwin130 starts in an empty
# per-user folder, File/New opens a CW Open log, Ctrl+P opens the dialog and every tab is photographed
# (Ctrl+Tab steps through them). The own call is typed and Enter (OK) must write it into the settings
# file. Then a southern latitude, SCP "DX Only" and both mapped keys on the up arrow: OK refuses the
# clash ("Key Mapping Conflict", photographed), the F9 key moved to "]" is taken, and the settings
# file must hold the new lines. On the station tabs "CW On" and "Use Rig Control" are ticked, radio 1's
# delay is stepped up, radio 1's port list shows Com05 with the device devices.ini maps it to and
# Com05 is chosen, a WAV folder is picked, and OK must write those lines. A call-list file is chosen
# with Select and written back with Save: the written file must equal it; then a log is chosen with
# Select and Save must write its calls merged into the list. Then the dialog is opened again, edited
# and left with Esc, which must leave the settings file exactly as it was. Last, zobwin127's port lists
# (Com1-Com8) are photographed.
# Screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/preferences-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
work127="$work/127"
mkdir -p "$work127"
ini="$work/data/zobwin/zobwin129.ini"
printf 'K1ABC 5\r\nW2XYZ 3\r\n' > "$work/calls.zb2"
# A CQ WW log of four QSOs (K1ABA, W2ACA, DL1ADA, G3AEA; zones 5, 5, 14, 14), and the list that Save
# must write once its calls are merged into the call-list file's: sorted, each with "WW" and its zone.
python3 "$src/scripts/make-cqww-log.py" "$work/former.zob" 4
printf 'DL1ADA WW14\r\nG3AEA WW14\r\nK1ABA WW5\r\nK1ABC 5\r\nW2ACA WW5\r\nW2XYZ 3\r\n' > "$work/merged-expected.zb2"
# Com05 leads to a device that exists; a recording in the voice folder to pick it by.
mkdir -p "$work/data/zobwin" "$work/voice"
: > "$work/radio1-tty"
: > "$work/voice/cq.wav"
printf '[Com]\r\nCom05=%s\r\n' "$work/radio1-tty" > "$work/data/zobwin/devices.ini"

# Nothing here gives a window the keyboard: the program does (the dialog, a file dialog or a box as it
# comes, the window under it as it goes), with no window manager, and each step waits for it there.
# The session's helpers: prefs waits for the Preferences dialog, Ctrl+P typed at the main window;
# click_at X Y clicks the point that lies X, Y twips from the corner of its tab strip (the frames' and
# controls' places added up), at 15 twips a pixel, the pointer off every window after it.
clicks=$(cat <<'HELPERS'
prefs() { wait_window Preferences; dlg=$found; read_box "$dlg" "the Preferences dialog"; }
click_at() { click "$dlg" $(( (150 + $1) / 15 )) $(( (200 + $2) / 15 )); away; }
# OK or Cancel: the dialog gone, and the main window has the keyboard back at once: the next shortcut
# typed at it (Ctrl+P) works without a click.
closed() {
    wait_gone Preferences
    wait_keyboard "$w" "the main window after the Preferences dialog closed"
    idle
}
# A file dialog or box over the Preferences dialog closed: the dialog has the keyboard back.
back_to_prefs() { wait_keyboard "$dlg" "the Preferences dialog after $1 closed"; }
# select_and_save FILE PNG SAVED: the InstaMatch tab's Select takes FILE (photographed after), then its
# Save writes the list to SAVED.
select_and_save() {
    click_at 1850 2695
    file_dialog 'Open Existing Calls File or ZOB Log File' "$1"
    back_to_prefs "the file dialog of Select"
    snap "$2"
    click_at 1850 3120
    file_dialog 'Save InstaMatch File As' "$3"
    wait_file "$3"
    back_to_prefs "the file dialog of Save"
}
HELPERS
)
{
    xvfb_session_start "$build" "$work"
    echo "$clicks"
    echo "ini='$ini'"
    cat <<'INNER'
xdotool key ctrl+p
prefs
for t in 0 1 2 3 4 5 6 7; do
    snap "preferences-tab$t.png"
    xdotool key ctrl+Tab
done
xdotool key Escape                       # Cancel; the next opening starts on General
closed
xdotool key ctrl+p
prefs
xdotool type --delay 120 "w1xyz"         # the call box has the focus on opening
xdotool key Return                       # OK
closed
wait_grep "$ini" '^YourCall=W1XYZ'
cp "$ini" "$work/after-ok.ini"

# Southern latitude, SCP "DX Only", a key-mapping clash.
xdotool key ctrl+p
prefs
click_at 720 4022                        # the latitude box (Station Location)
xdotool key ctrl+a
xdotool type --delay 100 "33.9"
click_at 1500 4200                       # S
snap preferences-south.png
xdotool key ctrl+Tab                     # InstaMatch/SCP
idle
click_at 4400 2800                       # DX Only
snap preferences-scp-dx.png
xdotool key --delay 200 ctrl+Tab ctrl+Tab ctrl+Tab   # Key Mappings
idle
click_at 1000 1427                       # Insert Key, ticked
xdotool key --delay 150 Tab Down Down Down            # its list: UP Arrow
click_at 1000 2000                       # F9 Key, ticked
xdotool key --delay 150 Tab Down Down Down            # UP Arrow as well
snap preferences-keys-clash.png
click_at 3750 5420                       # OK: refused
wait_window 'Key Mapping Conflict'
snap preferences-keys-conflict.png
read_box "$found" "the box 'Key Mapping Conflict'"
xdotool key Return
wait_gone 'Key Mapping Conflict'
back_to_prefs "the box 'Key Mapping Conflict'"
click_at 3067 1965                       # the F9 key's list opens on UP Arrow
xdotool key --delay 200 Up Return        # "]" Key
snap preferences-keys-fixed.png
click_at 3750 5420                       # OK
closed
wait_grep "$ini" '^Key2Mapping=rightbracket'
cp "$ini" "$work/after-location.ini"

# The station tabs: PTT on CW through rig control, a delay stepped, radio 1 on the mapped Com05, a
# WAV folder.
xdotool key ctrl+p
prefs
xdotool key --delay 200 ctrl+Tab ctrl+Tab ctrl+Tab   # Radio
idle
click_at 700 1377                        # CW On
click_at 700 1677                        # Use Rig Control
click_at 700 3230                        # radio 1's delay: the focus,
xdotool key Up                           # then one step up
snap preferences-station-ptt.png
click_at 5300 1565                       # radio 1's port list
snap preferences-radio1-ports.png
xdotool key --delay 150 Down Down Down Down Down Return   # Com05
snap preferences-radio1-com05.png
click_at 4062 442                        # the CW/DVK[2] tab (the open port list keeps Ctrl+Tab)
click_at 5650 1177                       # the WAV folder's Select
file_dialog 'Click on a Wav file in the Folder of Call/Exchange Wav Files' "$work/voice/cq.wav"
back_to_prefs "the WAV folder's file dialog"
snap preferences-wav-folder.png
click_at 3750 5420                       # OK
closed
wait_grep "$ini" '^AudioPath='
cp "$ini" "$work/after-station.ini"

# Select a call-list file and Save the list under another name; then Select a former log and Save again.
xdotool key ctrl+p
prefs
xdotool key ctrl+Tab                     # InstaMatch/SCP
idle
click_at 1757 2207                       # Former Logs: Select and Save become usable
select_and_save "$work/calls.zb2" preferences-selected.png "$work/saved.zb2"
select_and_save "$work/former.zob" preferences-selected-log.png "$work/merged.zb2"
xdotool key Escape                       # Cancel: Select and Save took effect at once
closed
cp "$ini" "$work/after-lists.ini"

xdotool key ctrl+p
prefs
xdotool type --delay 120 "/p"
snap preferences-edited.png
xdotool key Escape                       # Cancel
closed
cp "$ini" "$work/after-cancel.ini"
end_program
INNER
} > "$work/session.sh"
# The older build: the same start under its own name; the CW port list and radio 1's port list open.
{
    xvfb_session_start "$build" "$work127" | sed 's/zobwin130/zobwin127/g; s/ZOBWIN130/ZOBWIN127/g'
    echo "$clicks"
    cat <<'INNER'
xdotool key ctrl+p
prefs
xdotool key --delay 200 ctrl+Tab ctrl+Tab            # CW/DVK[1]
idle
click_at 950 1497                        # CW to "Port:", which makes its list usable
click_at 2077 1515                       # the CW port list
snap preferences-127-cw-ports.png
xdotool key Escape                       # the list closes, the dialog stays
idle
click_at 5687 147                        # the Radio tab
click_at 5350 1565                       # radio 1's port list
snap preferences-127-radio-ports.png
xdotool key Escape
idle
xdotool key Escape                       # Cancel
closed
end_program
INNER
} > "$work127/session.sh"
chmod +x "$work/session.sh" "$work127/session.sh"
xvfb_run "$work/session.sh"
xvfb_run "$work127/session.sh"

fail=0
grep -q '^YourCall=W1XYZ' "$work/after-ok.ini" || { echo "FAIL: OK did not write the own call"; fail=1; }
# grep reads the whole file (no -q): stopping at the match would end tr by SIGPIPE, a failure under
# pipefail whenever tr had more to write.
for line in 'StationLatitude=-33.9' 'SCPSelection=DX' 'Key1IsMapped=True' 'Key2IsMapped=True' \
    'Key1Mapping=uparrow' 'Key2Mapping=rightbracket'; do
    tr -d '\r' < "$work/after-location.ini" | grep -x -- "$line" > /dev/null || { echo "FAIL: the settings file lacks $line"; fail=1; }
done
# The delay one step above the delivered settings file's.
delay=$(( $(tr -d '\r' < "$src/data/zobwin129.ini" | sed -n 's/^Radio1Delay=//p') + 1 ))
for line in 'CWPTTActivated=True' 'PTTByRigControl=True' "Radio1Delay=$delay" 'Radio1ComPort=Com05' \
    "AudioPath=$work/voice"; do
    tr -d '\r' < "$work/after-station.ini" | grep -x -- "$line" > /dev/null || { echo "FAIL: the settings file lacks $line"; fail=1; }
done
[ -f "$work/merged.zb2" ] && cmp "$work/merged-expected.zb2" "$work/merged.zb2" ||
    { echo "FAIL: Save did not write the former log's calls merged into the list"; fail=1; }
[ -f "$work/saved.zb2" ] && cmp "$work/calls.zb2" "$work/saved.zb2" ||
    { echo "FAIL: Save did not write the selected calls back"; fail=1; }
cmp "$work/after-lists.ini" "$work/after-cancel.ini" || { echo "FAIL: Cancel changed the settings file"; fail=1; }
[ $fail -eq 0 ] && echo "PASS: the own call, a southern latitude, SCP DX Only, a key clash fixed and the station tabs' changes reached the settings file; Select and Save of a call list and of a log; Cancel left the file as it was; screenshots in $out"
exit $fail
