#!/bin/bash
# The CW message editor opens again where it stood, under the window managers that take a hidden
# window's frame away (openbox, icewm): test_windows WindowPlace.TheCWMessageEditor* on an X server
# under each of them, once the manager has come up (opened from the message window, and modally over
# the main window ten times). Then the program itself under icewm: a CQ WW log made from a fresh start,
# and the editor opened from Edit/CW Messages and put away with Esc ten times; then a new start and two
# openings: from its first opening on it stands where it stood every time (icewm put the modal editor
# lower by its title bar at each opening; later the first stood higher than every other).
# Usage: scripts/editor-place-xvfb.sh [build-dir]   (default build; needs Xvfb, openbox, icewm, xdotool)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
fail=0
for wm in openbox icewm; do
    if ! xvfb_run_tests test_windows 'WindowPlace.TheCWMessageEditor*' "$wm" > "$work/$wm.log" 2>&1; then
        echo "FAIL: the CW message editor's place under $wm:"
        grep -E 'Failure|Which is|Expected|stands at|trace|:[0-9]+: ' "$work/$wm.log" | head -20
        fail=1
    elif grep -q '\[  SKIPPED \]' "$work/$wm.log"; then
        echo "FAIL: under $wm the editor got no frame"
        fail=1
    fi
done

# A session under icewm: the program started on the settings in DIR (as the last start left them), a
# CQ WW log made, and the editor opened from Edit/CW Messages and put away with Esc ROUNDS times; the
# place of each opening once framed goes to DIR/places. Every opening, the first too, must stand where
# the first stood (the first stood higher by icewm's title bar less its border than every later one).
editor_session() {
    local dir=$1 rounds=$2
    mkdir -p "$dir"
    {
        xvfb_program_start "$build" "$dir" icewm
        xvfb_new_log cqww "Tab Down"
        echo "rounds=$rounds"
        cat <<'INNER'
no_step() { echo "$1" > "$work/failed"; snap editor-place-stuck.png; exit 0; }
# place WINDOW: where the window's inside stands on the screen, "x,y".
place() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^[XY]=//p' | paste -sd, -; }
place_is() { [ "$(place "$1")" = "$2" ]; }
# framed WINDOW: the window manager has put its frame round the window (it says how wide).
framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2> /dev/null | grep -q '= [0-9]'; }
wait_keyboard "$w" "the main window with the new log" || no_step "the new log's window never had the keyboard"
first=
for round in $(seq 1 "$rounds"); do
    xdotool key --delay 200 alt+e Down Down Return
    wait_window 'Edit CW Messages' || no_step "Edit/CW Messages brought no editor ($round)"
    edit=$found
    wait_keyboard "$edit" "Edit CW Messages ($round)" || no_step "the editor came up without the keyboard ($round)"
    wait_until 30 "the editor framed" framed "$edit" || no_step "the editor got no frame ($round)"
    if [ -z "$first" ]; then
        idle
        first=$(place "$edit")
    elif ! wait_until 30 "opening $round where the first stood" place_is "$edit" "$first"; then
        snap editor-place-moved.png
        no_step "opening $round stands at $(place "$edit"), the first at $first"
    fi
    echo "opening $round: $(place "$edit")" >> "$work/places"
    xdotool key Escape
    wait_until 30 "the editor to close" not window_shown "$edit" || no_step "Esc did not close the editor ($round)"
    wait_keyboard "$w" "the main window after the editor ($round)" || no_step "the main window did not get the keyboard back"
done
end_program
INNER
    } > "$dir/session.sh"
    chmod +x "$dir/session.sh"
    xvfb_run "$dir/session.sh" || echo "the session did not end as it should" >> "$dir/failed"
    echo "$3:"
    cat "$dir/places" 2> /dev/null || true
    if [ -e "$dir/failed" ]; then
        echo "FAIL: Edit/CW Messages under icewm, $3: $(cat "$dir/failed"); screenshots in $out"
        fail=1
    fi
}
# A fresh start, ten openings; then a start on the settings it left, two openings, which must stand where
# the first start's stood (the main window is where that start left it).
editor_session "$work/ten" 10 "a fresh start, ten openings"
mkdir -p "$work/two/data/zobwin"
cp "$work/ten/data/zobwin/zobwin129.ini" "$work/two/data/zobwin/" 2> /dev/null || true
editor_session "$work/two" 2 "the next start, two openings"
first_opening() { sed -n 's/^opening 1: //p' "$1/places"; }
if [ $fail -eq 0 ] && [ "$(first_opening "$work/two")" != "$(first_opening "$work/ten")" ]; then
    echo "FAIL: the next start's editor stands at $(first_opening "$work/two"), the first start's at" \
        "$(first_opening "$work/ten")"
    fail=1
fi
[ $fail -eq 0 ] && echo "PASS: the CW message editor opened again where it stood under openbox and icewm," \
    "and from Edit/CW Messages from its first opening on, ten times and after a new start twice, under icewm"
exit $fail
