#!/bin/bash
# The program's own CW on an X server, as a new user with the delivered settings finds it (CW on no
# line, the sound card's sidetone): zobwin130 opens a CW contest; TMSHOW and Enter turn the timing
# display on; a call and F8 key it: the timing display shows while it is keyed, Page Up raises the
# speed label, Esc stops it. Then zobwin127: Caps Lock on the CW band opens the keyboard-CW box (the
# line turns dark red), TEST is typed into it and sent letter by letter, Caps Lock closes it. Screenshots go to
# <build>/test-output/xvfb/cwsend-*.png for a person to look at; the script fails when a program does
# not end normally.
# Usage: scripts/cwsend-xvfb.sh [build-dir]   (default build; needs Xvfb, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build "$@"
work127="$work/127"
mkdir -p "$work127"

{
    xvfb_session_start "$build" "$work"
    cat <<'INNER'
xdotool type --delay 150 TMSHOW
xdotool key Return
idle
xdotool type --delay 100 Q1ABCD
# The keying holds the program busy: the pictures while it is keyed are taken without waiting for it.
xdotool key F8
import -window root "$out/cwsend-1-keying.png"
xdotool key Prior                        # Page Up while it is keyed
import -window root "$out/cwsend-2-faster.png"
xdotool key Escape
snap cwsend-3-stopped.png
# The sidetone's message, where the X server has no sound card, comes once the keying has ended; an
# Esc after that end has closed it already.
if box_id > /dev/null; then close_box; fi
end_program
INNER
} > "$work/session.sh"
# The older build: the same start under its own name, in a folder of its own, past the calibration.
{
    xvfb_session_start "$build" "$work127" | sed 's/zobwin130/zobwin127/g; s/ZOBWIN130/ZOBWIN127/g'
    cat <<'INNER'
xdotool key Caps_Lock
snap cwsend-4-keyboard-cw.png
xdotool type t                           # Caps Lock is on: T, sent at once
close_box                                # the sidetone's message, where the X server has no sound card
# The program gives the main window the keyboard back as the box goes (nothing else does with no window
# manager), into its keyboard-CW box.
wait_keyboard "$w" "the main window after the sidetone's message"
import -window "$w" "$work/after-t.png"
xdotool type --delay 400 est
idle
import -window "$w" "$work/after-test.png"
snap cwsend-5-test-sent.png
xdotool key Caps_Lock
snap cwsend-6-closed.png
end_program
INNER
} > "$work127/session.sh"
chmod +x "$work/session.sh" "$work127/session.sh"
xvfb_run "$work/session.sh" || { cat "$work/program.log"; echo "FAIL: zobwin130 did not end normally"; exit 1; }
xvfb_run "$work127/session.sh" || { cat "$work127/program.log"; echo "FAIL: zobwin127 did not end normally"; exit 1; }
# The typed "est" must have gone into the keyboard-CW box (anchored to the window's bottom edge) and
# nowhere near the call field: the pixels of each compared before and after. A caret that blinks or
# moves changes a few pixels only; three letters change many.
changed() {  # <geometry>: pixels that differ between the two pictures in that part of the window
    convert "$work127/after-t.png" -crop "$1" +repage "$work127/a.png"
    convert "$work127/after-test.png" -crop "$1" +repage "$work127/b.png"
    compare -metric AE -fuzz 10% "$work127/a.png" "$work127/b.png" null: 2>&1 || true
}
height=$(identify -format %h "$work127/after-t.png")
box=$(changed "640x13+0+$((height - 41))")
call=$(changed "130x26+14+100")
echo "pixels changed by typing est: keyboard-CW box $box, call field $call"
[ "${box%.*}" -ge 40 ] || { echo "FAIL: the typed text did not reach the keyboard-CW box"; exit 1; }
[ "${call%.*}" -le 10 ] || { echo "FAIL: the typed text went into the call field"; exit 1; }
echo "PASS: screenshots in $out/cwsend-*.png"
