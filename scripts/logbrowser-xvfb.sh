#!/bin/bash
# The log browser of the real program, tried as a new user would on an X server: zobwin130 starts in
# an empty per-user folder, File/New CQ WW, three QSOs logged, Ctrl+E shows the browser on its last
# page; a fourth QSO moves it on with the new QSO selected, and Kill Last (Ctrl+K, Yes) takes it off
# the file again. The log file is checked with zob-logdump; screenshots go to <build>/test-output/xvfb/.
# Usage: scripts/logbrowser-xvfb.sh [build-dir]   (default build-san; needs xvfb-run, xdotool, import)
set -euo pipefail
source "$(dirname "$0")/xvfb-session.sh"
xvfb_prepare build-san "$@"

{
    xvfb_session_start "$build" "$work" 2 cqww
    cat <<INNER
n=0
# Calls only: the zone field fills itself from the country of the call.
for q in "k1abc" "dl1xyz" "ja1aaa"; do
    n=\$((n + 1))
    xdotool type --delay 120 "\$q"
    xdotool key space
    sleep 0.3
    xdotool key Return
    sleep 1
done
xdotool key ctrl+e                        # Edit/Log Entries: the browser at the end of the log
sleep 1
# Without a window manager nothing keeps the tool window above the main window: raise it to look.
b=\$(xdotool search --name '^View and Edit Log' | tail -1 || true)
[ -n "\$b" ] && xdotool windowraise "\$b" || echo "no browser window" > "$work/browser-missing"
sleep 0.5
import -window root "$out/logbrowser-three.png"
w=\$(xdotool search --name '^ZOBWIN130\$' | tail -1)
xdotool windowactivate --sync "\$w" 2>/dev/null || xdotool windowfocus "\$w" || true
sleep 0.5
xdotool type --delay 120 "ve3xyz"
xdotool key space
sleep 0.3
xdotool key Return
sleep 1
[ -n "\$b" ] && xdotool windowraise "\$b"
sleep 0.5
import -window root "$out/logbrowser-four.png"
xdotool key ctrl+k                        # Kill Last Entry
sleep 1
xdotool key Return                        # Yes
sleep 1.5
[ -n "\$b" ] && xdotool windowraise "\$b"
sleep 0.5
import -window root "$out/logbrowser-killed.png"
kill \$pid
wait \$pid || true
INNER
} > "$work/session.sh"
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/session.sh"

[ -e "$work/browser-missing" ] && { echo "FAIL: Ctrl+E showed no log browser"; exit 1; }
log="$work/data/zobwin/!temp%!!.zbb"
dump=$("$build/tools/zob-logdump" "$log")
echo "$dump"
echo "$dump" | head -1 | grep -q 'qsos=3' || { echo "FAIL: the log does not hold three QSOs after the kill"; exit 1; }
echo "$dump" | grep -q 'VE3XYZ' && { echo "FAIL: the killed QSO is still in the file"; exit 1; }
echo "PASS: look at $out/logbrowser-{three,four,killed}.png"
