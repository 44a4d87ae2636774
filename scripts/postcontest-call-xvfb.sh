#!/bin/bash
# The call the operator picks in the user information goes into the files, in the real program on an X
# server. Preferences hold the call W2PREF, the profile K2PRO (its operators typed "k2pro"). File/Post-
# Contest on a CQ WW log with the normal files and the Cabrillo file ticked; View/Edit User Info proposes
# W2PREF, F2 takes the profile's K2PRO, OK (screenshot); at the dialog's OK the user information comes
# again and proposes K2PRO (screenshot), Enter. The Cabrillo file, the summary and the saved profile carry
# K2PRO, the summary's "Operator :" line in capitals. Screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/postcontest-call-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
mkdir -p "$work/logs" "$work/data/zobwin"
cp "$src/tests/fixtures/postcontest/cqww.zob" "$work/logs/CALL.ZOB"
sed -e 's/^YourCall=[^\r]*/YourCall=W2PREF/' \
    -e 's/^CurrentUserProfileName=[^\r]*/CurrentUserProfileName=Home Station/' \
    -e '/^UserProfile.ProfileName=Home Station/,/^$/{s/^UserProfile.Callsign=[^\r]*/UserProfile.Callsign=K2PRO/;s/^UserProfile.Operators=[^\r]*/UserProfile.Operators=k2pro/;s/^UserProfile.Name=[^\r]*/UserProfile.Name=Pat Operator/}' \
    -e 's/^ExchangeCQWWMult=[^\r]*/ExchangeCQWWMult=05/' \
    "$src/data/zobwin129.ini" > "$work/data/zobwin/zobwin129.ini"

{
xvfb_program_start "$build" "$work"
cat <<'INNER'
fail() { echo "$*" > "$work/failed"; exit 0; }
# Nothing here gives a window the keyboard: the program does (a dialog that comes, the one under it when
# it goes); the dialog's controls are clicked.
wait_keyboard "$w" "the main window at the start"
xdotool key --delay 200 alt+f Down Down Down Return   # New, Open, Preferences, Post-Contest
file_dialog 'Select ZOB Log File to Process' "$work/logs/CALL.ZOB" || fail "no file dialog"
wait_window 'Post-Contest Processing' || fail "no post-contest dialog"
d=$found
read_box "$d" "the post-contest dialog"
click "$d" 100 398                       # the normal files
click "$d" 60 379                        # the Cabrillo file
click "$d" 123 299                       # View/Edit User Info
wait_window 'User Information' || fail "View/Edit User Info showed no window"
u=$found
read_box "$u" "User Information"
snap postcontest-call-proposed.png       # W2PREF, "Profile: K2PRO (F2)"
xdotool key F2
snap postcontest-call-after-f2.png       # K2PRO
xdotool key Return                       # OK
wait_gone 'User Information' || fail "the user information stayed open"
wait_keyboard "$d" "the post-contest dialog after User Information"
click "$d" 73 529                        # the dialog's OK (Return would press the focused button)
wait_window 'User Information' || fail "no user information at OK"
read_box "$found" "User Information at OK"
snap postcontest-call-again.png          # K2PRO again
xdotool key Return
wait_gone 'User Information' 60 || fail "the user information stayed open after OK"
wait_gone 'Post-Contest Processing' 120 || fail "the dialog stayed open"
end_program
INNER
} > "$work/session.sh"
xvfb_run_session

fail() { echo "FAIL: $*"; ls "$work/logs"; exit 1; }
for f in CALL.LOG CALL.SUM; do [ -s "$work/logs/$f" ] || fail "no $f beside the log"; done
grep -aq '^CALLSIGN: K2PRO' "$work/logs/CALL.LOG" || fail "the Cabrillo file: $(grep -a '^CALLSIGN' "$work/logs/CALL.LOG")"
grep -aq '^OPERATORS: K2PRO' "$work/logs/CALL.LOG" || fail "the Cabrillo file: $(grep -a '^OPERATORS' "$work/logs/CALL.LOG")"
grep -aq 'Callsign Used : K2PRO' "$work/logs/CALL.SUM" || fail "the summary: $(grep -a 'Callsign Used' "$work/logs/CALL.SUM")"
grep -aq 'Operator : K2PRO' "$work/logs/CALL.SUM" || fail "the summary: $(grep -a 'Operator :' "$work/logs/CALL.SUM")"
grep -aq '^UserProfile.Callsign=K2PRO' "$work/data/zobwin/zobwin129.ini" || fail "the profile was saved with another call"
grep -aq 'W2PREF' "$work/logs/CALL.LOG" "$work/logs/CALL.SUM" && fail "W2PREF is in the files"
echo "PASS: the call taken with F2 is proposed again at OK and carried by the Cabrillo file, the summary and the profile; screenshots in $out"
