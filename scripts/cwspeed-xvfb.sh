#!/bin/bash
# The CW speed on an X server: zobwin130 starts in an empty per-user folder, File/New opens a CW
# contest (the CW timing is calibrated: "Initializing CW keying" shows), File/New opens it again (no
# second calibration in one run); then Page Up, "+" in the call field and Page Down move the speed
# label. Screenshots of each step go to <build>/test-output/xvfb/cwspeed-*.png for a person to look at;
# the script fails when the program does not end normally.
# Usage: scripts/cwspeed-xvfb.sh [build-dir]   (default build-san; needs xvfb-run, xdotool, import)
set -euo pipefail
build=$(cd "${1:-build-san}" && pwd)
out="$build/test-output/xvfb"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/xvfb-session.sh"
{
    xvfb_session_start "$build" "$work" 0.8
    cat <<INNER
import -window root "$out/cwspeed-1-calibrating.png"
sleep 5
import -window root "$out/cwspeed-2-loaded.png"
xdotool key --delay 200 alt+f n          # File/New again: the open log is closed first
sleep 1
xdotool key n                            # not saved
sleep 1.5
xdotool type --delay 150 cwo             # CWO again: CW allowed, already calibrated
sleep 0.5
xdotool key Return
sleep 0.8
import -window root "$out/cwspeed-3-second-load.png"
sleep 3
w=\$(xdotool search --name '^ZOBWIN130\$' | tail -1)
xdotool windowfocus --sync "\$w"
xdotool key --delay 300 Prior Prior       # Page Up twice
sleep 0.5
import -window root "$out/cwspeed-4-pageup.png"
xdotool key --delay 300 plus              # "+" in the call field
sleep 0.5
import -window root "$out/cwspeed-5-plus.png"
xdotool key --delay 300 Next Next Next Next Next   # Page Down five times
sleep 0.5
import -window root "$out/cwspeed-6-pagedown.png"
kill -TERM \$pid
wait \$pid
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh" || { cat "$work/program.log"; echo "FAIL: the program did not end normally"; exit 1; }
echo "PASS: screenshots in $out/cwspeed-*.png"
