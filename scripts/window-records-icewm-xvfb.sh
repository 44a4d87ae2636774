#!/bin/bash
# A window record of the settings file (place and size) changes only by what the operator did to that
# window on the screen. zobwin130 under icewm, started on the delivered settings, twice:
# - a CQ WW CW log made, a call typed, and the end (SIGTERM, answered as File/Exit, which saves the
#   windows' places): every window line of the settings file is as it was. (icewm's notice for the voice
#   panel, never shown, was saved as its size: AUDIO ... 4200 6000 became ... 4200 3000.)
# - a start, File/Post-Contest on a CQ WW log, left by Esc, and the end: Partial Search, never shown,
#   made anew at its designed size by the pass, was saved at it (PARTIAL ... 3600 9000 became
#   ... 3000 5895).
# Usage: scripts/window-records-icewm-xvfb.sh [build-dir]   (default build; needs Xvfb, icewm, xdotool)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
fail=0

# window_lines FILE: the window lines of a settings file, each with its section.
window_lines() {
    awk '/^\[/ { on = /^\[Window Information/; section = $0 } on && !/^\[/ && !/^\r?$/ { print section " " $0 }' "$1" |
        tr -d '\r'
}

for pass in plain post-contest; do
    dir="$work/$pass"
    mkdir -p "$dir/data/zobwin" "$dir/logs"
    cp "$src/data/zobwin129.ini" "$dir/data/zobwin/zobwin129.ini"
    cp "$src/tests/fixtures/postcontest/cqww-cw.zob" "$dir/logs/CQWW.ZOB"
    window_lines "$src/data/zobwin129.ini" > "$dir/before.txt"
    [ -s "$dir/before.txt" ] || { echo "FAIL: no window lines in the delivered settings"; exit 1; }
    {
        xvfb_program_start "$build" "$dir" icewm
        cat <<INNER
pass=$pass
INNER
        cat <<'INNER'
no_step() { echo "$1" > "$work/failed"; snap "window-records-$pass-stuck.png"; exit 0; }
wait_keyboard "$w" "the main window at the start" || no_step "the main window never had the keyboard"
if [ "$pass" = plain ]; then
    wm_new_log cqww Tab Down
    xdotool type --delay 150 k2abc    # a call typed, not logged
    idle
else
    # File/Post-Contest on a CQ WW log (the item is there while no log is open), its dialog left by Esc.
    xdotool key --delay 200 alt+f Down Down Down Return   # New, Open, Preferences, Post-Contest
    file_dialog 'Select ZOB Log File to Process' "$work/logs/CQWW.ZOB" || no_step "no file dialog for the post-contest pass"
    wait_window 'Post-Contest Processing' || no_step "no post-contest dialog"
    read_box "$found" "the post-contest dialog" || no_step "the post-contest dialog came up without the keyboard"
    xdotool key Escape
    wait_gone 'Post-Contest Processing' 60 || no_step "Esc left the post-contest dialog up"
    wait_keyboard "$w" "the main window after the pass" || no_step "the main window did not get the keyboard back"
fi
snap "window-records-$pass.png"
end_program
INNER
    } > "$dir/session.sh"
    chmod +x "$dir/session.sh"
    if ! xvfb_run "$dir/session.sh"; then
        echo "FAIL ($pass): the session did not end as it should"
        tail -20 "$dir/program.log" 2> /dev/null || true
        fail=1
        continue
    fi
    if [ -e "$dir/failed" ]; then
        echo "FAIL ($pass): $(cat "$dir/failed"); screenshots in $out"
        fail=1
        continue
    fi
    window_lines "$dir/data/zobwin/zobwin129.ini" > "$dir/after.txt"
    if ! diff "$dir/before.txt" "$dir/after.txt" > "$dir/records.diff"; then
        echo "FAIL ($pass): window records changed with no window moved or sized on the screen:"
        cat "$dir/records.diff"
        fail=1
    fi
done
[ $fail -eq 0 ] && echo "PASS: under icewm a start, a CQ WW log, a call and an end, and a start, a post-contest pass and an end, left every window record as it was"
exit $fail
