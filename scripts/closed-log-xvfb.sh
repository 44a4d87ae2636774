#!/bin/bash
# A log closed by the post-contest pass takes no QSO, tried in the real program on an X server as an
# operator would, in each build: the program starts in an empty per-user folder (with a station profile,
# so that the Cabrillo entry can be written), File/Open opens a copy of the WPX fixture log, File/Post-
# Contest processes the same file with the Cabrillo entry ticked, OK, and OK in the user information.
# The window is left with File and Help only (screenshot). Then, out of habit, the next call: "w1aw44"
# and Enter, and a call too long for the field and Enter. No question comes up, and the log file is
# byte for byte the fixture (the Cabrillo entry is beside it). Screenshots go to
# <build>/test-output/xvfb/closed-log-*.png.
# Usage: scripts/closed-log-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
fixture="$src/tests/fixtures/postcontest/wpx.zob"

# session <program> <settings file> <folder>: writes the session of one build into <folder>/session.sh.
session() {
    local prog=$1 ini=$2 dir=$3 appname=${1^^}
    mkdir -p "$dir/logs" "$dir/data/zobwin"
    cp "$fixture" "$dir/logs/WPX.ZOB"
    sed -e 's/^CurrentUserProfileName=[^\r]*/CurrentUserProfileName=Home Station/' \
        -e '/^UserProfile.ProfileName=Home Station/,/^$/{s/^UserProfile.Callsign=[^\r]*/UserProfile.Callsign=N8ZZ/;s/^UserProfile.Operators=[^\r]*/UserProfile.Operators=N8ZZ/}' \
        "$src/data/$ini" > "$dir/data/zobwin/$ini"
    {
        xvfb_program_start "$build" "$dir" | sed "s/zobwin130/$prog/g; s/ZOBWIN130/$appname/g"
        echo "tag=$prog"
        cat <<'INNER'
fail() { echo "FAIL ($tag): $*"; touch "$work/failed"; }
log="$work/logs/WPX.ZOB"
# Nothing here gives a window the keyboard: the program does. File/Open of the WPX log.
wait_keyboard "$w" "the main window at the start"
xdotool key --delay 200 alt+f Down Return
file_dialog 'Open Existing ZOB Log File' "$log" || { fail "no open dialog"; exit 0; }
log_loaded
# File/Post-Contest on the same file, Cabrillo ticked, OK, then OK in the user information.
xdotool key --delay 200 alt+f Down Down Down Down Down Return   # New, Open, Save, Backup, Preferences, Post-Contest
file_dialog 'Select ZOB Log File to Process' "$log" || { fail "no file dialog of the post-contest pass"; exit 0; }
wait_window 'Post-Contest Processing' || { fail "no post-contest dialog"; exit 0; }
d=$found
read_box "$d" "the post-contest dialog"
click "$d" 60 379                        # Cabrillo Format Log File
xdotool key Return
wait_window 'User Information' || { fail "no user information"; exit 0; }
read_box "$found" "User Information"
xdotool key Return
wait_gone 'User Information' 60 || fail "the user information stayed open"
wait_gone 'Post-Contest Processing' 120 || fail "the post-contest dialog stayed open"
wait_file "$work/logs/WPX.LOG" || fail "no Cabrillo entry"
wait_keyboard "$w" "the main window after the post-contest pass"
snap "closed-log-$tag-bare.png"
# The next call out of habit, and a pasted one too long for a call.
xdotool type --delay 80 w1aw44
xdotool key Return
idle
xdotool type --delay 40 dl1abcdefghijk
xdotool key Return
idle
snap "closed-log-$tag-typed.png"
if box_id > /dev/null; then
    fail "a question came up on the bare window"
    close_box
fi
end_program TERM
INNER
    } > "$dir/session.sh"
    chmod +x "$dir/session.sh"
}

status=0
for build_ in zobwin130:zobwin129.ini zobwin127:zobwin125.ini; do
    prog=${build_%%:*}
    dir="$work/$prog"
    session "$prog" "${build_#*:}" "$dir"
    xvfb_run "$dir/session.sh" || { cat "$dir/program.log"; echo "FAIL: $prog did not end normally"; status=1; }
    [ ! -e "$dir/failed" ] || status=1
    cmp "$dir/logs/WPX.ZOB" "$fixture" || { echo "FAIL: $prog changed the closed log"; status=1; }
done
[ $status -eq 0 ] || exit 1
echo "PASS: in both builds the log closed by the post-contest pass took nothing typed and stayed byte for byte as it was; screenshots in $out/closed-log-*.png"
