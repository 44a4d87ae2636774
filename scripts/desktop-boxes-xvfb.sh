#!/bin/bash
# The program's dialogs and boxes under a window manager (openbox, or the one ZOB_WM names), on an X server, as an operator at a
# desktop meets them: nothing here gives a window the keyboard; each dialog and box must take it when
# shown and give it back to the call field when answered, and each next QSO is typed with no click.
#   zobwin130, CQ WW CW made with File/New, the keyer chip (zob-keyersim on Com05) sending the CW:
#   - Edit/CW Messages: F1 changed to "CQ MINE $", then Alt+O and the next QSO, DL1ABC 14, typed at once
#     at 10 ms a key: DL1ABC is logged whole, and F1 is saved as "CQ MINE $" with nothing of DL1ABC in it.
#   - Radio/WK, Winkey, Open Winkey: the "Winkey Opened" box answered with Enter.
#   - The chip's simulator ended: the box "There was an error sending a command to Winkeyer..." answered
#     with Enter, and EA1XE 14 logged.
#   zobwin127, CQ WW SSB with the voice messages on and no WAV file assigned:
#   - F1: the box "The message of F1 was not sent: no WAV file is assigned to it..." answered with Enter,
#     and JA1XYZ 25 logged.
#   - The log saved as older.zob; twice a Sprint log made over it (the zones window put away) and
#     older.zob opened again: Countries and Zones, QSO Stats and the zones window come back with their
#     frames where they stood (title bars on the screen), and the window places in the settings file
#     are the same after each File/Open and after the end.
#   The tool windows' place test (test_windows WindowPlace.AWindowPlacedWhileHidden*) under the same
#   window manager: a window placed while hidden comes back with its frame at its place.
# The logs are read back with zob-logdump; screenshots go to <build>/test-output/xvfb/desktop-boxes-<manager>-*.png.
# Usage: [ZOB_WM=icewm] scripts/desktop-boxes-xvfb.sh [build-dir]
#   (default build; needs Xvfb, the window manager, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
wm=${ZOB_WM:-openbox}
command -v "$wm" > /dev/null || { echo "skipped: no $wm (scripts/install-deps.sh installs it)"; exit 77; }

# The keyer chip on Com05; its process id in <work>/chip.pid for the session to end it.
xvfb_keyer_chip "$work"
# The older build in a per-user folder of its own, its voice messages on.
olderdir="$work/older/data/zobwin"
mkdir -p "$olderdir"
sed -e 's/^DVKSendMessageEnabled=[^\r]*/DVKSendMessageEnabled=True/' "$src/data/zobwin125.ini" > "$olderdir/zobwin125.ini"
grep -q '^DVKSendMessageEnabled=True' "$olderdir/zobwin125.ini" || { echo "FAIL: the older settings were not edited"; exit 1; }

# The helpers both sessions share.
session_helpers() {
    echo "wm=$wm"
    cat <<'INNER'
# no_step WHAT: the session stops, saying what did not happen.
no_step() { echo "$1" > "$work/failed"; snap desktop-boxes-$wm-stuck.png; exit 0; }
# answer_box WHAT: the box just found ($found) has the keyboard; Enter, once the program is quiet with
# the box up (a box takes a key only once it could be read), answers it, and the main window gets the
# keyboard back.
answer_box() {
    local box=$found
    wait_keyboard "$box" "$1" || no_step "$1 came up without the keyboard"
    snap "desktop-boxes-$wm-$(echo "$1" | tr -c 'a-zA-Z0-9\n' - | tr A-Z a-z).png"
    idle
    xdotool key Return
    wait_until 30 "$1 to close" not window_shown "$box" || no_step "Enter did not answer $1"
    wait_keyboard "$w" "the main window after $1" || no_step "the keyboard did not come back after $1"
}
INNER
}

{
    xvfb_program_start "$build" "$work" "$wm"
    session_helpers
    cat <<'INNER'
wait_keyboard "$w" "the main window at the start"
wm_new_log cqww Tab Down

# Edit/CW Messages: F1 changed, Alt+O and the next QSO typed at once.
xdotool key --delay 200 alt+e Down Down Return
wait_window 'Edit CW Messages'
edit=$found
wait_keyboard "$edit" "Edit CW Messages" || no_step "Edit CW Messages came up without the keyboard"
xdotool key ctrl+a
xdotool type --delay 50 'cq mine $'
idle
snap desktop-boxes-$wm-messages.png
xdotool key --delay 10 alt+o d l 1 a b c space 1 4 Return
wait_qsos 1 || no_step "DL1ABC typed right behind Alt+O is not logged"
window_shown "$edit" && no_step "Alt+O left Edit CW Messages up"
cp "$XDG_DATA_HOME/zobwin/zobwin129.ini" "$work/messages.ini"

# The keyer chip opened: its box.
xdotool key --delay 300 alt+r Up Return Return         # Radio/WK, Winkey, Open Winkey
wait_window 'Winkey Opened'
answer_box "the Winkey Opened box"

# The chip's link lost: its box.
kill "$(cat "$work/chip.pid")"
wait_window 'Error Sending Winkeyer Command' || no_step "the lost chip brought no box"
answer_box "the Winkeyer error box"
stream "ea1xe 14"$'\n'
wait_qsos 2 || no_step "EA1XE typed after the Winkeyer error box is not logged"
cp "$(working_log)" "$work/cqww.zob"
end_program
INNER
} > "$work/session.sh"
xvfb_run_session

{
    # The older build, in its own per-user folder.
    xvfb_program_start "$build" "$work" "$wm" |
        sed -e 's/zobwin130/zobwin127/g; s/ZOBWIN130/ZOBWIN127/g' \
            -e 's|xvfb_session_env "\$work"|xvfb_session_env "$work/older"|' -e 's|program\.log|program-older.log|'
    session_helpers
    cat <<'INNER'
wait_keyboard "$w" "the main window at the start"
wm_new_log cqww

# F1 with no WAV file assigned: its box.
xdotool key F1
wait_box || no_step "F1 with no WAV file brought no box"
answer_box "the no WAV file box"
stream "ja1xyz 25"$'\n'
wait_qsos 1 || no_step "JA1XYZ typed after the no WAV file box is not logged"

# The log saved under a name; the settings then hold where its windows stand.
xdotool key --delay 200 alt+f s
wait_window 'Save Current Log As'
wait_keyboard "$found" "Save Current Log As" || no_step "Save Current Log As came up without the keyboard"
xdotool type --delay 50 "$work/older.zob"
xdotool key Return
wait_gone 'Save Current Log As'
wait_file "$work/older.zob"
wait_keyboard "$w" "the main window after Save As" || no_step "the keyboard did not come back after Save As"
tools=('Countries and Zones' 'QSO Stats' 'Zones and Countries by Band')
declare -A stood
for t in "${tools[@]}"; do
    wait_window "$t"
    wait_until 30 "a frame around '$t'" frame_corner "$found"
    stood[$t]=$(frame_corner "$found")
    title_on_screen "$found" || no_step "'$t' stands with its title bar off the screen (${stood[$t]})"
done
snap desktop-boxes-$wm-older-placed.png
# Twice: a Sprint log made over it (which puts the zones window away), then the CQ WW log opened again:
# each tool window comes back with its frame where it stood, and the settings keep their places.
ini="$XDG_DATA_HOME/zobwin/zobwin125.ini"
for round in 1 2; do
    xdotool key --delay 200 alt+f n
    wait_window 'Log Already Opened'
    wait_keyboard "$found" "the question before File/New" || no_step "File/New's question came up without the keyboard"
    idle
    xdotool key y
    wm_contest_dialog sprint
    wait_gone 'Zones and Countries by Band' || no_step "the Sprint log left the zones window up"
    xdotool key --delay 200 alt+f o
    wait_window 'Save Current File\?'
    wait_keyboard "$found" "the question before File/Open" || no_step "File/Open's question came up without the keyboard"
    idle
    xdotool key n
    wait_window 'Open Existing ZOB Log File'
    wait_keyboard "$found" "the open dialog" || no_step "the open dialog came up without the keyboard"
    xdotool key ctrl+a
    xdotool type --delay 50 "$work/older.zob"
    xdotool key Return
    wait_gone 'Open Existing ZOB Log File'
    idle 90
    wait_gone "$app - .*" 90
    wait_keyboard "$w" "the main window after File/Open" || no_step "the opened log left the keyboard elsewhere"
    for t in "${tools[@]}"; do
        wait_window "$t" || no_step "'$t' did not come back with the log opened (round $round)"
        wait_until 30 "'$t' back at ${stood[$t]}" corner_is "$found" "${stood[$t]}" ||
            no_step "'$t' came back at $(frame_corner "$found" || echo '(no frame)'), not at ${stood[$t]} where it stood (round $round)"
    done
    cp "$ini" "$work/older-places-$round.ini"   # as File/Open saved them, with the Sprint log's windows
done
snap desktop-boxes-$wm-older-reopened.png
end_program
cp "$ini" "$work/older-places-end.ini"          # as the end saved them, with the CQ WW log's windows
INNER
} > "$work/session.sh"
xvfb_run_session

xvfb_run_tests test_windows 'WindowPlace.AWindowPlacedWhileHidden*' "$wm" > "$work/window-place.log" 2>&1 ||
    { echo "FAIL: the tool windows' place test under $wm:"; grep -E 'Failure|Which is|Expected|trace|:[0-9]+: ' "$work/window-place.log" | head -40; exit 1; }

fail=0
expect "$work/cqww.zob" 'qsos=2( |$)' 'CQ WW: not two QSOs in the log'
expect "$work/cqww.zob" '^1\|[^|]*\|[^|]*\|[0-9]+\|DL1ABC\|1\|14\|' 'CQ WW: QSO 1 is not DL1ABC in zone 14'
expect "$work/cqww.zob" '^2\|[^|]*\|[^|]*\|[0-9]+\|EA1XE\|2\|14\|' 'CQ WW: QSO 2 is not EA1XE in zone 14'
expect "$work/older.zob" '^1\|[^|]*\|[^|]*\|[0-9]+\|JA1XYZ\|1\|25\|' 'older build: QSO 1 is not JA1XYZ in zone 25'
# The older build's window places: the same in the settings after each File/Open and after the end
# (the Sprint log's places are first taken at the first File/Open, the CQ WW log's at its Save As).
window_lines() { awk '/^\[Window Information/ { on = 1 } /^\r?$/ { on = 0 } on' "$1"; }
for at in 2 end; do
    diff <(window_lines "$work/older-places-1.ini") <(window_lines "$work/older-places-$at.ini") > "$work/places.diff" ||
        { echo "FAIL: the older build's window places changed by the saves ($at):"; cat "$work/places.diff"; fail=1; }
done
# F1 saved as changed, nothing typed after OK in it.
grep -qE '^\[RADIO[0-9]\]\[PLAY[0-9]\]CQ MINE \$'$'\r''?$' "$work/messages.ini" ||
    { echo "FAIL: F1 was not saved as 'CQ MINE \$':"; grep -E 'CQ MINE' "$work/messages.ini" || true; fail=1; }
[ $fail -eq 0 ] || exit 1
echo "PASS: each dialog and box under $wm took the keyboard and gave it back; screenshots in $out"
