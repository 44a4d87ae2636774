#!/bin/bash
# The program's own CW on an X server, as a new user with the delivered settings finds it (CW on no
# line, the sound card's sidetone): zobwin130 opens a CW contest; TMSHOW and Enter turn the timing
# display on; a call and F8 key it: the timing display shows while it is keyed, Page Up raises the
# speed label, Esc stops it. Then zobwin127: Caps Lock on the CW band opens the keyboard-CW box (the
# line turns dark red), TEST is typed into it and sent letter by letter, Caps Lock closes it. Screenshots go to
# <build>/test-output/xvfb/cwsend-*.png for a person to look at; the script fails when a program does
# not end normally.
# Usage: scripts/cwsend-xvfb.sh [build-dir]   (default build-san; needs xvfb-run, xdotool, import)
set -euo pipefail
build=$(cd "${1:-build-san}" && pwd)
out="$build/test-output/xvfb"
mkdir -p "$out"
work=$(mktemp -d) work127=$(mktemp -d)
trap 'rm -rf "$work" "$work127"' EXIT

source "$(dirname "$0")/xvfb-session.sh"
{
    xvfb_session_start "$build" "$work"
    cat <<INNER
xdotool type --delay 150 TMSHOW
xdotool key Return
sleep 0.5
xdotool type --delay 100 Q1ABCD
xdotool key F8
sleep 0.4
import -window root "$out/cwsend-1-keying.png"
xdotool key Prior                        # Page Up while it is keyed
sleep 0.4
import -window root "$out/cwsend-2-faster.png"
xdotool key Escape
sleep 1
import -window root "$out/cwsend-3-stopped.png"
xdotool key Return                       # the sidetone's message, where the X server has no sound card
sleep 0.5
kill -TERM \$pid
wait \$pid
INNER
} > "$work/session.sh"
# The older build: the same start under its own name, in a folder of its own, past the calibration.
{
    xvfb_session_start "$build" "$work127" 5 | sed 's/zobwin130/zobwin127/g; s/ZOBWIN130/ZOBWIN127/g'
    cat <<INNER
xdotool key Caps_Lock
sleep 0.8
import -window root "$out/cwsend-4-keyboard-cw.png"
xdotool type t                           # Caps Lock is on: T, sent at once
sleep 1.5
xdotool key Return                       # the sidetone's message, where the X server has no sound card
sleep 0.5
xdotool type --delay 400 est
sleep 2
import -window root "$out/cwsend-5-test-sent.png"
xdotool key Caps_Lock
sleep 0.8
import -window root "$out/cwsend-6-closed.png"
kill -TERM \$pid
wait \$pid
INNER
} > "$work127/session.sh"
chmod +x "$work/session.sh" "$work127/session.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh" || { cat "$work/program.log"; echo "FAIL: zobwin130 did not end normally"; exit 1; }
xvfb-run -a -s "-screen 0 1280x1024x24" "$work127/session.sh" || { cat "$work127/program.log"; echo "FAIL: zobwin127 did not end normally"; exit 1; }
echo "PASS: screenshots in $out/cwsend-*.png"
