#!/bin/bash
# A window record of the settings file (place and size) changes only by what the operator did to that
# window on the screen. zobwin130 under icewm, started on the delivered settings, twice:
# - a CQ WW CW log made, a call typed, and the end (SIGTERM, answered as File/Exit, which saves the
#   windows' places): every window line of the settings file is as it was. (icewm's notice for the voice
#   panel, never shown, was saved as its size: AUDIO ... 4200 6000 became ... 4200 3000.)
# - a start, File/Post-Contest on a CQ WW log, left by Esc, and the end: Partial Search, never shown,
#   made anew at its designed size by the pass, was saved at it (PARTIAL ... 3600 9000 became
#   ... 3000 5895).
# - and, twice, a start, the CQ WW log opened, QSO Stats and CW Messages moved (xdotool), and
#   the end: once by File/New (a Sprint log) then File/Exit, once by File/Exit alone. The next start
#   opens the CQ WW log again: both windows stand where they were left, their frames' corners as the X
#   server has them. (File/New wrote nothing: at the Exit after it the CQ WW records were not the open
#   contest's, and both windows came back at their old places.)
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

# run_session DIR WHAT: the session written to DIR/session.sh run on an X server of its own; false, saying
# what went wrong in WHAT, when it did not end as it should or stopped at a step.
run_session() {
    chmod +x "$1/session.sh"
    if ! xvfb_run "$1/session.sh"; then
        echo "FAIL ($2): the session did not end as it should"
        tail -20 "$1/program.log" 2> /dev/null || true
        return 1
    fi
    [ ! -e "$1/failed" ] || { echo "FAIL ($2): $(cat "$1/failed"); screenshots in $out"; return 1; }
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
    run_session "$dir" "$pass" || { fail=1; continue; }
    window_lines "$dir/data/zobwin/zobwin129.ini" > "$dir/after.txt"
    if ! diff "$dir/before.txt" "$dir/after.txt" > "$dir/records.diff"; then
        echo "FAIL ($pass): window records changed with no window moved or sized on the screen:"
        cat "$dir/records.diff"
        fail=1
    fi
done
# The two windows the operator moves, by their titles.
moved=('QSO Stats' 'CW Messages')
for end in new exit; do
    dir="$work/moved-$end"
    mkdir -p "$dir/data/zobwin" "$dir/logs"
    cp "$src/data/zobwin129.ini" "$dir/data/zobwin/zobwin129.ini"
    cp "$src/tests/fixtures/postcontest/cqww-cw.zob" "$dir/logs/CQWW.ZOB"
    for run in left back; do
        {
            xvfb_program_start "$build" "$dir" icewm
            echo "run=$run end=$end"
            declare -p moved
            cat <<'INNER'
no_step() { echo "$run: $1" > "$work/failed"; snap "window-records-moved-$end-$run-stuck.png"; exit 0; }
shown_window() { wait_window "$1" || no_step "$1 is not on the screen"; wait_until 30 "a frame round $1" frame_corner "$found" || no_step "$1 has no frame"; }
# move_window WINDOW DX DY: WINDOW moved by DX, DY pixels as the window manager moves it (xdotool asks it to);
# back once its frame has left its old place and the program has handled the move.
move_window() {
    local at x y
    at=$(frame_corner "$1")
    read -r x y < <(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left [XY]: *//p' | paste -sd' ')
    xdotool windowmove "$1" "$(( x + $2 ))" "$(( y + $3 ))"
    wait_until 30 "the frame of window $1 to leave $at" not corner_is "$1" "$at" || return 1
    idle
}
wait_keyboard "$w" "the main window at the start" || no_step "the main window never had the keyboard"
xdotool key --delay 200 alt+f Down Return     # File/Open
file_dialog 'Open Existing ZOB Log File' "$work/logs/CQWW.ZOB" || no_step "no open dialog"
log_loaded
if [ "$run" = left ]; then
    : > "$work/left.txt"
    for t in "${moved[@]}"; do
        shown_window "$t"
        move_window "$found" 137 -83 || no_step "$t was not moved (it stands at $(frame_corner "$found"))"
        echo "$t=$(frame_corner "$found")" >> "$work/left.txt"
    done
    idle
    snap "window-records-moved-$end-left.png"
    if [ "$end" = new ]; then
        xdotool key --delay 200 alt+f n
        wait_window 'Log Already Opened' || no_step "File/New asked nothing"
        read_box "$found" "the question 'Log Already Opened'" || no_step "the question came up without the keyboard"
        xdotool key y
        wm_contest_dialog sprint
    fi
    # File/Exit: the new log, in the working file, is not kept; the named one is left as it is.
    if [ "$end" = new ]; then question='Save Log\?' answer=n; else question='Exit ZOBWIN\?' answer=y; fi
    xdotool key --delay 200 alt+f x
    wait_window "$question" || no_step "File/Exit asked nothing"
    read_box "$found" "the question '$question'" || no_step "the question came up without the keyboard"
    xdotool key "$answer"
    program_ended "File/Exit" || no_step "File/Exit did not end the program"
else
    for t in "${moved[@]}"; do
        shown_window "$t"
        want=$(sed -n "s/^$t=//p" "$work/left.txt")
        wait_until 30 "$t at $want" corner_is "$found" "$want" ||
            no_step "$t came back at $(frame_corner "$found"), not at $want where it was left"
    done
    snap "window-records-moved-$end-back.png"
    end_program
fi
INNER
        } > "$dir/session.sh"
        run_session "$dir" "moved, ending by File/$end" || { fail=1; break; }
    done
done
[ $fail -eq 0 ] && echo "PASS: under icewm a start, a CQ WW log, a call and an end, and a start, a post-contest pass and an end, left every window record as it was; QSO Stats and CW Messages moved and the log left by File/New then File/Exit, and by File/Exit, came back where they were left"
exit $fail
